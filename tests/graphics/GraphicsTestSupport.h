// Small helpers shared by the graphics tests.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "../support/TestFiles.h"
#include "vcl/Graphics.h"
#include "vcl/Streams.h"
#include "vcl/SysUtils.h"

// Load failures pass through to the caller; a test that expects one can wrap the call in Capture.
inline std::unique_ptr<vcl::TBitmap> LoadBitmap(const Bytes& bytes) {
    auto bitmap = std::make_unique<vcl::TBitmap>();
    vcl::TMemoryStream stream(bytes);
    bitmap->LoadFromStream(stream);
    return bitmap;
}

// Which failure a call raised: its class and text, or "none".
enum class Failure { None, InvalidGraphic, ReadError, OpenError, OutOfResources, Other };

struct Outcome {
    Failure failure = Failure::None;
    std::string text;
};

// The first matching handler wins, so std::exception comes last, or it would take any class
// derived from it. An exception of an unrelated type leaves Capture uncaught. A call that returns
// normally gives None with empty text.
inline Outcome Capture(const std::function<void()>& call) {
    try {
        call();
    } catch (const vcl::EInvalidGraphic& e) {
        return {Failure::InvalidGraphic, e.Message()};
    } catch (const vcl::EReadError& e) {
        return {Failure::ReadError, e.Message()};
    } catch (const vcl::EFOpenError& e) {
        return {Failure::OpenError, e.Message()};
    } catch (const vcl::EOutOfResources& e) {
        return {Failure::OutOfResources, e.Message()};
    } catch (const std::exception& e) {
        return {Failure::Other, e.what()};
    }
    return {};
}

// Expected failure texts. Compared with Outcome::text, a std::string, they match by characters,
// not by address.
inline const char* kNotValid = "Bitmap image is not valid";
inline const char* kReadError = "Stream read error";
inline const char* kOutOfResources = "Out of system resources";
