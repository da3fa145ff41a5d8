// Implements vcl/Clipbrd.h on QClipboard: pictures as any image Qt offers,
// file names as a URI list (and GNOME's copied-files list), text as text.
#include <QClipboard>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QMimeData>
#include <QUrl>

#include "vcl/Clipbrd.h"
#include "vcl/SysUtils.h"
#include "vcl/graphics/ReaderFaults.h"
#include "vcl/shared/ClipboardPictures.h"

namespace vcl {

namespace {

// What GNOME's and some other file managers put on the clipboard for copied
// files: "copy" (or "cut"), then one URI a line.
const char* const kCopiedFilesType = "x-special/gnome-copied-files";

QClipboard* SystemClipboard() {
    return QGuiApplication::clipboard();
}

// The full paths of the local files among urls; nothing unless all are local files.
std::vector<std::string> LocalPaths(const QList<QUrl>& urls) {
    std::vector<std::string> paths;
    for (const QUrl& url : urls) {
        if (!url.isLocalFile() || url.toLocalFile().isEmpty()) {
            return {};
        }
        paths.push_back(QFile::encodeName(url.toLocalFile()).toStdString());
    }
    return paths;
}

}  // namespace

bool TClipboard::HasFormat(TClipboardFormat Format) const {
    const QMimeData* mime = SystemClipboard()->mimeData();
    if (mime == nullptr) {
        return false;
    }
    switch (Format) {
        case cfText:
            return mime->hasText();
        case cfPicture:
            return mime->hasImage();
        case cfFileNames:
            return !FileNames().empty();
    }
    return false;
}

void TClipboard::Assign(const TBitmap& Source) {
    if (Source.Empty()) {
        SystemClipboard()->clear();
        return;
    }
    QImage image(Source.Width(), Source.Height(), QImage::Format_RGB32);
    if (image.isNull()) {
        Raise(ReaderFault::OutOfResources);
    }
    for (int y = 0; y < Source.Height(); ++y) {
        Source.ReadRowArgb(y, reinterpret_cast<std::uint32_t*>(image.scanLine(y)));
    }
    SystemClipboard()->setImage(image);
}

// Qt decodes the picture (PNG, BMP, JPEG, ... as offered); its pixels then
// go through the BMP reader, so the loader's limits hold here too.
std::unique_ptr<TBitmap> TClipboard::GetBitmap() const {
    const QMimeData* mime = SystemClipboard()->mimeData();
    if (mime == nullptr || !mime->hasImage()) {
        return nullptr;
    }
    QImage image = qvariant_cast<QImage>(mime->imageData());
    if (image.isNull()) {
        Raise(ReaderFault::InvalidBitmap);
    }
    image = image.convertToFormat(QImage::Format_ARGB32);
    std::vector<std::uint8_t> bytes = BmpFileOfArgb(
        image.width(), image.height(), reinterpret_cast<const std::uint32_t*>(image.constBits()));
    if (bytes.empty()) {
        Raise(ReaderFault::TooLarge);
    }
    return ReadBmpBytes(std::move(bytes));
}

std::vector<std::string> TClipboard::FileNames() const {
    const QMimeData* mime = SystemClipboard()->mimeData();
    if (mime == nullptr) {
        return {};
    }
    if (mime->hasUrls()) {
        return LocalPaths(mime->urls());
    }
    const QString copied = QString::fromUtf8(mime->data(QString::fromLatin1(kCopiedFilesType)));
    QList<QUrl> urls;
    const QStringList lines = copied.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    for (qsizetype i = 1; i < lines.size(); ++i) {
        urls.append(QUrl(lines[i].trimmed()));
    }
    return LocalPaths(urls);
}

void TClipboard::SetFileNames(const std::vector<std::string>& FileNames) {
    auto* mime = new QMimeData;
    QList<QUrl> urls;
    QByteArray copied("copy");
    for (const std::string& name : FileNames) {
        const QUrl url = QUrl::fromLocalFile(QFile::decodeName(QByteArray::fromStdString(name)));
        urls.append(url);
        copied += '\n' + url.toEncoded();
    }
    mime->setUrls(urls);
    mime->setData(QString::fromLatin1(kCopiedFilesType), copied);
    SystemClipboard()->setMimeData(mime);
}

std::string TClipboard::AsText() const {
    return SystemClipboard()->text().toStdString();
}

void TClipboard::SetAsText(const std::string& Text) {
    SystemClipboard()->setText(QString::fromStdString(Text));
}

void TClipboard::Clear() {
    SystemClipboard()->clear();
}

}  // namespace vcl
