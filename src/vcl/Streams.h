// Byte streams the graphics read from: a read-only file stream and a memory
// stream. Positions and sizes are 64-bit.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

namespace vcl {

enum TSeekOrigin { soBeginning, soCurrent, soEnd };

class TStream {
  public:
    TStream() = default;
    TStream(const TStream&) = delete;
    TStream& operator=(const TStream&) = delete;
    virtual ~TStream() = default;

    // Reads up to Count bytes; answers how many were read (fewer at the end).
    virtual std::int64_t Read(void* Buffer, std::int64_t Count) = 0;
    // Moves the position (clamped to 0..Size) and answers the new one.
    virtual std::int64_t Seek(std::int64_t Offset, TSeekOrigin Origin) = 0;
    virtual std::int64_t Size() const = 0;
    virtual std::int64_t Position() const = 0;

    // Reads exactly Count bytes or raises EReadError "Stream read error".
    void ReadBuffer(void* Buffer, std::int64_t Count);
    // Bytes from the position to the end.
    std::int64_t Remaining() const;
};

// A file opened for reading only; raises EFOpenError "Cannot open file %s"
// when the file is missing, a folder or cannot be read. Closed on destruction.
class TFileStream : public TStream {
  public:
    explicit TFileStream(const std::string& FileName);
    ~TFileStream() override;

    std::int64_t Read(void* Buffer, std::int64_t Count) override;
    std::int64_t Seek(std::int64_t Offset, TSeekOrigin Origin) override;
    std::int64_t Size() const override { return size_; }
    std::int64_t Position() const override { return position_; }

  private:
    std::FILE* file_ = nullptr;
    std::int64_t size_ = 0;
    std::int64_t position_ = 0;
};

// A stream over bytes held in memory.
class TMemoryStream : public TStream {
  public:
    TMemoryStream() = default;
    explicit TMemoryStream(std::vector<std::uint8_t> bytes) : bytes_(std::move(bytes)) {}

    std::int64_t Read(void* Buffer, std::int64_t Count) override;
    std::int64_t Seek(std::int64_t Offset, TSeekOrigin Origin) override;
    std::int64_t Size() const override { return static_cast<std::int64_t>(bytes_.size()); }
    std::int64_t Position() const override { return position_; }
    const std::vector<std::uint8_t>& Memory() const { return bytes_; }

  private:
    std::vector<std::uint8_t> bytes_;
    std::int64_t position_ = 0;
};

}  // namespace vcl
