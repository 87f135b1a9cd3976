#pragma once

#include <memory>
#include <stdexcept>
#include <string>

#include <SDL.h>

#include "Engine/Platform/Bitmap.h"

/// Ownership and errors for SDL's C interface. Only the platform's own sources include this.
namespace Nalvo::Engine::Sdl {

template <auto Release>
struct Releaser {
    void operator()(auto* handle) const { Release(handle); }
};

template <class T, auto Release>
using Handle = std::unique_ptr<T, Releaser<Release>>;

using Surface = Handle<SDL_Surface, SDL_FreeSurface>;

inline constexpr SDL_PixelFormatEnum PixelFormat = SDL_PIXELFORMAT_ARGB8888;

/// Raises an error that says what failed, followed by SDL's reason.
[[noreturn]] inline void Fail(const std::string& failure) {
    throw std::runtime_error(failure + ": " + SDL_GetError());
}

template <class T>
T* Require(T* handle, const std::string& failure) {
    if (!handle) Fail(failure);
    return handle;
}

inline int PitchOf(const Bitmap& bitmap) {
    return bitmap.Size().x * static_cast<int>(sizeof(Pixel));
}

/// A surface for reading a bitmap's pixels in place.
Surface ViewOf(const Bitmap& bitmap);

/// A copy of a 32-bit surface whose colours are not yet multiplied by their opacity.
Bitmap ToBitmap(const SDL_Surface& surface);

}  // namespace Nalvo::Engine::Sdl
