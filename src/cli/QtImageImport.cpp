/*
 * Decodes a picture file with Qt and returns its frames as plain pixel images. The file is first
 * opened and closed as a probe, so that an unreadable file raises its own error before Qt can
 * report a decoding failure.
 */
#include "cli/QtImageImport.h"

#include <QByteArray>
#include <QImage>
#include <QImageReader>
#include <QString>

#include <cstring>

#include "vcl/Streams.h"
#include "vcl/SysUtils.h"

namespace cli {

namespace {

std::string KindName(const std::string& format) {
    return vcl::AnsiLowerCase(format) == "jpeg" ? "JPEG" : format == "gif" ? "GIF" : "PNG";
}

RgbImage ToRgbImage(const QImage& frame) {
    // This format is unpremultiplied and stores each pixel as a 32-bit 0xAARRGGBB value, so whole
    // rows can be copied without converting pixels.
    const QImage argb = frame.convertToFormat(QImage::Format_ARGB32);
    RgbImage image(argb.width(), argb.height());
    for (int y = 0; y < image.height; ++y) {
        std::memcpy(&image.At(0, y), argb.constScanLine(y),
                    static_cast<std::size_t>(image.width) * sizeof(std::uint32_t));
    }
    return image;
}

}  // namespace

std::vector<RgbImage> ReadFramesWithQt(const std::string& path, const std::string& format) {
    { vcl::TFileStream probe(path); }  // the window's text for a file that cannot be opened

    QImageReader reader(QString::fromLocal8Bit(path.c_str()), QByteArray(format.c_str()));
    // Without this Qt could fall back on the content and accept a file of another format.
    reader.setAutoDetectImageFormat(false);
    std::vector<RgbImage> frames;
    QImage frame;
    while (reader.read(&frame)) {
        frames.push_back(ToRgbImage(frame));
        // Still formats stop after one frame; animations go on while another frame can be read.
        if (!reader.supportsAnimation() || !reader.canRead()) {
            break;
        }
    }
    if (frames.empty()) {
        throw vcl::EInvalidGraphic(KindName(format) + " image is not valid");
    }
    return frames;
}

}  // namespace cli
