/*
 * Encodes a picture in memory by two libpng calls on one image header, and turns a failure of
 * either into an exception with libpng's message.
 */
#include "views/PngFile.h"

#include <png.h>

#include <stdexcept>
#include <string>

namespace nelkor {

// libpng's simplified interface: the size first, then the file.
std::vector<std::uint8_t> PngBytes(const Picture& picture) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(picture.Width);
    image.height = static_cast<png_uint_32>(picture.Height);
    image.format = PNG_FORMAT_RGB;
    png_alloc_size_t size = 0;
    // Rows are packed without padding, so 10 pixels make a stride of 30; its positive sign means
    // top row first.
    const png_int_32 stride = picture.Width * 3;
    // A null buffer makes libpng only work out the size.
    if (png_image_write_to_memory(&image, nullptr, &size, 0, picture.Rgb.data(), stride, nullptr)) {
        std::vector<std::uint8_t> file(size);
        if (png_image_write_to_memory(&image, file.data(), &size, 0, picture.Rgb.data(), stride, nullptr)) {
            file.resize(size);
            return file;
        }
    }
    const std::string reason = image.message;
    png_image_free(&image);
    throw std::runtime_error("the PNG file could not be made: " + reason);
}

}  // namespace nelkor
