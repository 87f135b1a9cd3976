#pragma once

#include <array>
#include <cstdint>
#include <limits>
#include <span>
#include <unordered_map>
#include <vector>

#include "Engine/Platform/Bitmap.h"
#include "Engine/Platform/DrawList.h"

namespace Nalvo::Engine {

/// One step of painting a draw list: a triangle, or an upright, evenly tinted quad of two, which is painted in whole
/// rows.
struct Shape {
    const DrawList::Batch* Batch = nullptr;
    std::size_t FirstIndex = 0;  ///< counted within the batch
    bool IsRectangle = false;
};

/// A rectangle of pixels, from `Min` up to but not including `Max`.
struct Area {
    glm::ivec2 Min{0};
    glm::ivec2 Max{0};

    bool IsEmpty() const { return Min.x >= Max.x || Min.y >= Max.y; }
    bool operator==(const Area&) const = default;
};

/// Pixels or texels of one row, from `Begin` up to but not including `End`.
struct Run {
    int Begin = 0;
    int End = 0;

    bool IsEmpty() const { return Begin >= End; }
    int Length() const { return IsEmpty() ? 0 : End - Begin; }
    bool operator==(const Run&) const = default;
};

class SoftwareTexture;

/// What lets a painting skip the pixels that an opaque shape hides: the opaque texels of the rectangles of textures
/// that such shapes show, row by row, and room for the pixels that each shape hides. A texture's rows are looked at
/// again once it has been written, and those that no painting has asked for in a while are forgotten.
class Occlusion {
public:
    /// The longest run of opaque texels in each row of a rectangle of the texture, as it is now, from the top row
    /// down, in columns of the texture; or none, the first time that a painting asks. Good until the next call.
    std::span<const Run> OpaqueRuns(const SoftwareTexture& texture, const Area& texels);

    /// What the pixels that a shape hides depend on: its texture, its corners, its clip and the picture's size.
    struct ShapeKey {
        std::uint64_t Version = 0;
        std::array<Vertex, 3> Corners;
        Bounds Clip;
        glm::ivec2 Size{0};
        std::uint32_t Unused = 0;  ///< where there would be padding, which could not be compared

        struct Hash {
            std::size_t operator()(const ShapeKey& key) const;
        };

        /// Bit for bit, since floats that compare equal, such as 0 and -0, may still be rounded apart.
        bool operator==(const ShapeKey& other) const;
    };

    /// The pixels that such a shape hides in each of its `rows` rows, from its top row down; `Unknown` where nobody
    /// has worked them out yet. Good until the next call.
    std::span<Run> HiddenByShape(const ShapeKey& shape, int rows);

    static constexpr Run Unknown{std::numeric_limits<int>::min(), std::numeric_limits<int>::min()};

    /// To be called after each painting, such as a frame: forgets what has not been asked for in many paintings.
    void EndPainting();

    struct Row {
        int Y = 0;
        Run Pixels;
    };

    // Room for a painting's own use: the pixels of each row of an area that the shapes above one hide, one such list
    // after another, which of them each shape has, and the rows in which one shape hides pixels.
    std::vector<Run> Hidden;
    std::vector<std::size_t> HiddenOf;
    std::vector<Row> HiddenRows;

private:
    struct Key {
        std::uint64_t Version = 0;  ///< of the texture's contents, which no other texture's ever have
        Area Texels;

        struct Hash {
            std::size_t operator()(const Key& key) const;
        };

        bool operator==(const Key&) const = default;
    };

    struct Rectangle {
        std::vector<Run> Runs;
        std::int64_t FirstPainting = 0;
        std::int64_t LastPainting = 0;
    };

    struct ShapeRows {
        std::vector<Run> Rows;
        std::int64_t LastPainting = 0;
    };

    std::unordered_map<Key, Rectangle, Key::Hash> m_rectangles;
    std::unordered_map<ShapeKey, ShapeRows, ShapeKey::Hash> m_shapes;
    std::int64_t m_painting = 0;
};

/// The shapes of a list, in the order in which they are painted. The vector's memory is reused.
void ListShapes(const DrawList& list, std::vector<Shape>& shapes);

/// Fills an area of a picture with the list's background and paints the list's shapes over it, and leaves the rest of
/// the picture alone. Each pixel gets the colour that painting the whole picture would give it. With an occlusion, what
/// an opaque shape hides is not painted, to the same pixels. The list's textures are all SoftwareTextures. Gives the
/// number of the area's pixels that opaque shapes hid from everything below them.
std::int64_t Paint(const DrawList& list, std::span<const Shape> shapes, PixelRows picture, const Area& area,
                   Occlusion* occlusion);

/// Paints a draw list, whose textures are all SoftwareTextures, over the whole of a picture of its size: with an
/// occlusion as `Paint` does, and without one every shape whole.
void Rasterize(const DrawList& list, PixelRows picture, Occlusion* occlusion = nullptr);

}  // namespace Nalvo::Engine
