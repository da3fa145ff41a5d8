// A real main window, built from its form description, for one test.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <utility>

#include "app/MainFrm.h"
#include "vcl/Forms.h"
#include "vcl/Graphics.h"

class MainFormTest : public ::testing::Test {
  protected:
    void SetUp() override { form = std::make_unique<TMainForm>(vcl::Application); }
    void TearDown() override { form.reset(); }

    vcl::TBitmap* Screen() { return form->VuxImage->Picture()->Bitmap(); }
    vcl::TColor Pixel(int x, int y) { return form->VuxImage->Canvas()->Pixels(x, y); }

    // Puts a new bitmap of that size into the picture: one bit per pixel with
    // black and white when oneBit, else device-dependent; all white.
    void NewScreen(int width, int height, bool oneBit = true) {
        auto bitmap = std::make_unique<vcl::TBitmap>();
        if (oneBit) {
            bitmap->SetPixelFormat(vcl::pf1bit);
        }
        bitmap->SetSize(width, height);
        form->VuxImage->Picture()->SetGraphic(std::move(bitmap));
    }

    // The black pixels of the top-left 96 x 48 region.
    std::set<std::pair<int, int>> BlackPixels() {
        std::set<std::pair<int, int>> black;
        for (int y = 0; y < 48; ++y) {
            for (int x = 0; x < 96; ++x) {
                if (Pixel(x, y) == vcl::clBlack) {
                    black.insert({x, y});
                }
            }
        }
        return black;
    }

    std::unique_ptr<TMainForm> form;
};
