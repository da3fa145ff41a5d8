// A non-visual component that makes a window accept files dropped from the
// desktop and reports each dropped file through events.
//
// It takes over the window's window procedure: SubWndProc sees every message
// of the window first, reports the files of each WM_DROPFILES, and hands every
// message on to the procedure it replaced, whose result it returns.
//
// A drop that arrives while a handler of an earlier drop pumps messages is
// reported inside the first one, with its own buffer and drop handle. Each
// drop keeps its own count, so the earlier drop still reports exactly its own
// files afterwards; FileCount reads the count of the latest drop that began,
// also while the earlier one goes on.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

#include "vcl/Classes.h"
#include "vcl/Controls.h"
#include "vcl/Windows.h"

using TDropFileEvent = std::function<void(vcl::TObject* Sender, std::string FileWithPath,
                                          std::string FileName, std::string Extension)>;

class TQibDropFile : public vcl::TComponent {
  public:
    // Outside a designer, takes over the owner's window when the owner is a
    // windowed control and registers it for drops.
    explicit TQibDropFile(vcl::TComponent* AOwner);
    // Gives the window back and stops it accepting drops.
    ~TQibDropFile() override;
    std::string ClassName() const override { return "TQibDropFile"; }

    // Published properties.
    int FileCount() const { return FFileCount; }
    bool EnableDrop() const { return FEnableDrop; }
    void SetEnabled(bool Value);
    vcl::TWinControl* DropTarget() const { return FDropTarget; }
    void SetDropTarget(vcl::TWinControl* Value);
    TDropFileEvent OnDropFile;
    vcl::TNotifyEvent OnBeginFileDrop;
    vcl::TNotifyEvent OnEndFileDrop;

    void InitControl();
    void DestroyControl();
    void DropFiles(vcl::HDROP Drop);
    void SubWndProc(vcl::TMessage& Message);

    // The window taken over last (it stays set after it has been given back).
    vcl::HWND Window() const { return TargetWindow; }
    // Whether a window is taken over right now.
    bool HoldsWindow() const { return WindowProcStub != 0; }
    // The size of the path buffer of the drop being reported; 0 outside a drop.
    std::size_t BufferCapacity() const {
        return ActiveBuffer == nullptr ? 0 : ActiveBuffer->size();
    }

    bool SetProperty(const std::string& name, const vcl::TFormValue& value) override;
    bool SetEvent(const std::string& name, const std::any& handler) override;

  protected:
    // Forgets a DropTarget control that is being destroyed.
    void Notification(vcl::TComponent* AComponent, vcl::TOperation Operation) override;

  private:
    bool Designing() const { return ComponentState().Contains(vcl::csDesigning); }
    void TakeOver(vcl::HWND Window);

    // The fields behind the published properties take an F; the others carry
    // the names the component's design gives them.
    int FFileCount = 0;
    bool FEnableDrop = true;
    vcl::TWinControl* FDropTarget = nullptr;
    vcl::HWND TargetWindow = nullptr;
    vcl::LONG OldWindowProc = 0;
    vcl::LONG WindowProcStub = 0;
    const std::vector<char>* ActiveBuffer = nullptr;
};

// Offers the component on the "System" page of a designer's palette.
void Register();
