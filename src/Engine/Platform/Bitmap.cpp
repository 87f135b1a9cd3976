/*
 * Draws SVG text into a bitmap and writes bitmaps as PNG files, both through SDL_image.
 */
#include "Engine/Platform/Bitmap.h"

#include <SDL_image.h>

#include "Engine/Platform/SdlHandles.h"

namespace Nalvo::Engine {

Bitmap Bitmap::FromSvg(std::string_view text, const std::string& name) {
    const Sdl::Handle<SDL_RWops, SDL_RWclose> source(SDL_RWFromConstMem(text.data(), static_cast<int>(text.size())));
    const Sdl::Surface surface(source ? IMG_LoadSVG_RW(source.get()) : nullptr);
    if (!surface) Sdl::Fail("Could not draw " + name);
    return Sdl::ToBitmap(*surface);
}

void Bitmap::SavePng(const std::filesystem::path& file) const {
    // RGB24 has no alpha channel, so the opacity is dropped and the premultiplied colours stay as
    // they are, as if the picture lay on black.
    const Sdl::Surface opaque(SDL_ConvertSurfaceFormat(Sdl::ViewOf(*this).get(), SDL_PIXELFORMAT_RGB24, 0));
    if (!opaque || IMG_SavePNG(opaque.get(), file.c_str()) != 0) Sdl::Fail("Could not write " + file.string());
}

}  // namespace Nalvo::Engine
