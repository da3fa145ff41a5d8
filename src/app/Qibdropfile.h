// A non-visual component that makes a window accept files dropped from the
// desktop and reports each dropped file through events.
#pragma once

#include <functional>
#include <string>

#include "vcl/Classes.h"
#include "vcl/Controls.h"
#include "vcl/Windows.h"

using TDropFileEvent = std::function<void(vcl::TObject* Sender, std::string FileWithPath,
                                          std::string FileName, std::string Extension)>;

class TQibDropFile : public vcl::TComponent {
public:
    explicit TQibDropFile(vcl::TComponent* AOwner);
    ~TQibDropFile() override;
    std::string ClassName() const override { return "TQibDropFile"; }

    // Published properties.
    int FileCount() const { return fileCount_; }
    bool EnableDrop() const { return dropEnabled_; }
    void SetEnabled(bool Value);
    vcl::TWinControl* DropTarget() const { return dropTarget_; }
    void SetDropTarget(vcl::TWinControl* Value);
    TDropFileEvent OnDropFile;
    vcl::TNotifyEvent OnBeginFileDrop;
    vcl::TNotifyEvent OnEndFileDrop;

    void InitControl();
    void DestroyControl();
    void DropFiles(vcl::HDROP Drop);
    void SubWndProc(vcl::TMessage& Message);

    bool SetProperty(const std::string& name, const vcl::TFormValue& value) override;
    bool SetEvent(const std::string& name, const std::any& handler) override;

protected:
    void Notification(vcl::TComponent* AComponent, vcl::TOperation Operation) override;

private:
    int fileCount_ = 0;
    bool dropEnabled_ = true;
    vcl::TWinControl* dropTarget_ = nullptr;
    vcl::HWND TargetWindow = nullptr;
    vcl::LONG OldWindowProc = 0;
    vcl::LONG WindowProcStub = 0;
};

// Offers the component on the "System" page of a designer's palette.
void Register();
