/*
 * Provides reading and seeking over files and over bytes in memory. Both streams share Target,
 * which turns an offset and an origin into a position within 0..size, so seeking too far stops at
 * an end and is no error. Read may deliver less than asked for; ReadBuffer is built on it for
 * callers that need every byte.
 */
#include "vcl/Streams.h"

#include <algorithm>
#include <cstring>
#include <filesystem>

#include "vcl/SysUtils.h"

namespace vcl {

namespace {

std::int64_t Clamp(std::int64_t position, std::int64_t size) {
    return std::clamp<std::int64_t>(position, 0, size);
}

std::int64_t Target(std::int64_t offset, TSeekOrigin origin, std::int64_t position,
                    std::int64_t size) {
    std::int64_t base = 0;
    if (origin == soCurrent) {
        base = position;
    } else if (origin == soEnd) {
        base = size;
    }
    // Both lie in 0..size, so only an extreme offset could overflow.
    if (offset > 0 && base > INT64_MAX - offset) {
        return size;
    }
    if (offset < 0 && base < INT64_MIN - offset) {
        return 0;
    }
    // With size 100 and position 40, an offset of -50 from soCurrent gives -10 and so 0.
    return Clamp(base + offset, size);
}

}  // namespace

void TStream::ReadBuffer(void* Buffer, std::int64_t Count) {
    // A short read throws after the available bytes have been consumed, so the position has moved.
    // A Count of 0 succeeds.
    if (Count < 0 || Read(Buffer, Count) != Count) {
        throw EReadError("Stream read error");
    }
}

std::int64_t TStream::Remaining() const {
    return Size() - Position();
}

TFileStream::TFileStream(const std::string& FileName) {
    std::error_code error;
    // Only regular files are read: a folder opens as a file on some systems,
    // and opening a pipe would wait for a writer that may never come.
    if (!FileName.empty() && std::filesystem::is_regular_file(FileSystemPath(FileName), error)) {
        file_ = std::fopen(FileName.c_str(), "rb");
    }
    if (file_ != nullptr && std::fseek(file_, 0, SEEK_END) == 0) {
        // The size is taken once, at opening; later seeks are limited by this value even if the
        // file grows.
        size_ = std::ftell(file_);
        std::rewind(file_);
    }
    if (file_ == nullptr || size_ < 0) {
        if (file_ != nullptr) {
            // The destructor does not run when a constructor throws, so the file must be closed
            // here.
            std::fclose(file_);
        }
        throw EFOpenError(Format("Cannot open file %s", FileName.c_str()));
    }
}

TFileStream::~TFileStream() {
    std::fclose(file_);
}

std::int64_t TFileStream::Read(void* Buffer, std::int64_t Count) {
    if (Count <= 0) {
        return 0;
    }
    const std::size_t got = std::fread(Buffer, 1, static_cast<std::size_t>(Count), file_);
    position_ += static_cast<std::int64_t>(got);
    return static_cast<std::int64_t>(got);
}

std::int64_t TFileStream::Seek(std::int64_t Offset, TSeekOrigin Origin) {
    const std::int64_t target = Target(Offset, Origin, position_, size_);
    // position_ changes only if the file really moved, which keeps the two in step.
    if (std::fseek(file_, static_cast<long>(target), SEEK_SET) == 0) {
        position_ = target;
    }
    return position_;
}

std::int64_t TMemoryStream::Read(void* Buffer, std::int64_t Count) {
    // Limits the read to what is left: at position 8 of 10 bytes, a Count of 5 yields 2. A
    // negative Count yields 0.
    const std::int64_t n = std::clamp<std::int64_t>(Count, 0, Size() - position_);
    if (n > 0) {
        std::memcpy(Buffer, bytes_.data() + position_, static_cast<std::size_t>(n));
        position_ += n;
    }
    return n;
}

std::int64_t TMemoryStream::Seek(std::int64_t Offset, TSeekOrigin Origin) {
    position_ = Target(Offset, Origin, position_, Size());
    return position_;
}

}  // namespace vcl
