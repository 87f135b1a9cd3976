/*
 * Passes pictures between bitmaps and SDL surfaces, and raises SDL's failures as exceptions.
 */
#include "Engine/Platform/SdlHandles.h"

namespace Nalvo::Engine::Sdl {

Surface ViewOf(const Bitmap& bitmap) {
    // SDL neither copies nor frees these pixels, so the bitmap must outlive the view and keep its
    // rows in place.
    SDL_Surface* const view = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<Pixel*>(bitmap.Row(0)), bitmap.Size().x,
                                                                 bitmap.Size().y, 32, PitchOf(bitmap), PixelFormat);
    return Surface(Require(view, "Could not prepare a picture"));
}

Bitmap ToBitmap(const SDL_Surface& surface) {
    Bitmap bitmap({surface.w, surface.h});
    // The colours are multiplied in place, and only once the conversion has succeeded: red 255 at
    // alpha 128 becomes 128.
    if (SDL_ConvertPixels(surface.w, surface.h, surface.format->format, surface.pixels, surface.pitch, PixelFormat,
                          bitmap.Row(0), PitchOf(bitmap)) != 0 ||
        SDL_PremultiplyAlpha(surface.w, surface.h, PixelFormat, bitmap.Row(0), PitchOf(bitmap), PixelFormat,
                             bitmap.Row(0), PitchOf(bitmap)) != 0) {
        Fail("Could not convert a picture");
    }
    return bitmap;
}

}  // namespace Nalvo::Engine::Sdl
