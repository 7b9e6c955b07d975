/*
 * Recognises WEBP data, reads its size, and decodes a scaled crop of a still picture through
 * libwebp. The decoder writes directly into a QImage's own buffer, so the pixel layout, stride and
 * buffer size given to libwebp must match that image.
 */
#include "kit/webp_decoding.h"

#include <webp/decode.h>

namespace mirava {

bool looksLikeWebp(QByteArrayView bytes) {
    // The length test comes first because `first` and `sliced` need those bytes to exist; bytes 4
    // to 7 hold the RIFF size and are not compared.
    return bytes.size() >= 12 && bytes.first(4) == "RIFF" && bytes.sliced(8, 4) == "WEBP";
}

QSize webpPictureSize(QByteArrayView bytes) {
    int width = 0;
    int height = 0;
    if (!WebPGetInfo(reinterpret_cast<const uint8_t*>(bytes.data()),
                     static_cast<size_t>(bytes.size()), &width, &height))
        return {};
    return {width, height};
}

QImage decodeWebpRegion(QByteArrayView bytes, QRect crop, QSize pixels) {
    if (pixels.isEmpty() || crop.isEmpty())
        return {};
    const auto* data = reinterpret_cast<const uint8_t*>(bytes.data());
    const auto size = static_cast<size_t>(bytes.size());
    WebPDecoderConfig config;
    // The crop must lie wholly inside the picture: at a picture width of 100, a crop from x = 60
    // with width 50 ends at column 109, past 99, and is refused.
    if (!WebPInitDecoderConfig(&config) ||
        WebPGetFeatures(data, size, &config.input) != VP8_STATUS_OK || config.input.has_animation ||
        !QRect(0, 0, config.input.width, config.input.height).contains(crop))
        return {};

    config.options.use_cropping = 1;
    config.options.crop_left = crop.x();
    config.options.crop_top = crop.y();
    config.options.crop_width = crop.width();
    config.options.crop_height = crop.height();
    config.options.use_scaling = 1;
    config.options.scaled_width = pixels.width();
    config.options.scaled_height = pixels.height();

    // Written straight into the image: premultiplied ARGB, or opaque RGB,
    // as 32-bit words in the machine's byte order.
    const bool alpha = config.input.has_alpha;
    QImage image(pixels, alpha ? QImage::Format_ARGB32_Premultiplied : QImage::Format_RGB32);
    if (image.isNull())
        return {};
#if Q_BYTE_ORDER == Q_LITTLE_ENDIAN
    // In little-endian memory a 0xAARRGGBB word lies as B, G, R, A; the mode with lower-case
    // colour letters is the premultiplied one.
    config.output.colorspace = alpha ? MODE_bgrA : MODE_BGRA;
#else
    config.output.colorspace = alpha ? MODE_Argb : MODE_ARGB;
#endif
    // libwebp does not free external memory, so the pixels outlive `WebPFreeDecBuffer` below.
    config.output.is_external_memory = 1;
    config.output.u.RGBA.rgba = image.bits();
    config.output.u.RGBA.stride = static_cast<int>(image.bytesPerLine());
    config.output.u.RGBA.size = static_cast<size_t>(image.sizeInBytes());
    const VP8StatusCode status = WebPDecode(data, size, &config);
    WebPFreeDecBuffer(&config.output);
    return status == VP8_STATUS_OK ? image : QImage();
}

} // namespace mirava
