#include "Engine/Platform/Bitmap.h"

#include <SDL_image.h>

#include "Engine/Platform/SdlHandles.h"

namespace Nalvo::Engine {

void Bitmap::SavePng(const std::filesystem::path& file) const {
    const Sdl::Surface opaque(SDL_ConvertSurfaceFormat(Sdl::ViewOf(*this).get(), SDL_PIXELFORMAT_RGB24, 0));
    if (!opaque || IMG_SavePNG(opaque.get(), file.c_str()) != 0) Sdl::Fail("Could not write " + file.string());
}

}  // namespace Nalvo::Engine
