#pragma once

namespace Nalvo::Engine {

class Bitmap;
class DrawList;

/// Paints a draw list, whose textures are all SoftwareTextures, over the whole of a picture of its size.
void Rasterize(const DrawList& list, Bitmap& picture);

}  // namespace Nalvo::Engine
