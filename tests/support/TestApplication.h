// The layer's application object of a widget test program, titled as the
// program titles it, for as long as the tests run. Forms the tests leave
// behind go with it, while it is still whole.
#pragma once

#include <memory>

#include "vcl/Forms.h"

class TestApplication {
  public:
    TestApplication() : application_(std::make_unique<vcl::TApplication>(nullptr)) {
        vcl::Application = application_.get();
        vcl::Application->SetTitle("VUX Writer");
    }
    ~TestApplication() {
        application_.reset();
        vcl::Application = nullptr;
    }
    TestApplication(const TestApplication&) = delete;
    TestApplication& operator=(const TestApplication&) = delete;

  private:
    std::unique_ptr<vcl::TApplication> application_;
};
