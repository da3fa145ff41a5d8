// What a windowing half defines: every call that the class library's public
// headers (and Resources.h, MessageBoxes.h and AccessibleNames.h here)
// declare and leave to the toolkit, grouped by unit. src/vcl/qt and
// src/vcl/win32 each define all of them, in files of the same names; the
// rest of each class is defined here in vcl/shared, which both halves link.
// A third half starts from this list. Nothing is dispatched at run time:
// each call is an ordinary member or function, and one that a half lacks is
// a link error naming it.
//
// Controls.h          (Controls.cpp, Focus.cpp, WidgetRef.h)
//   TWidgetRef        the widget or window behind a control, and its Destroy
//   TControl          constructor, destructor, BoundsChanged, UpdateToolTip,
//                     ReparentWidget, ApplyColor, ApplyFont
//   TWinControl       Handle, DestroyHandle, UpdateTabOrder, ApplyTabStop,
//                     SetFocus, Focused
// StdCtrls.h          (Button.cpp, Label.cpp, CheckBox.cpp, ComboBox.cpp, ListBox.cpp,
//                     Edit.cpp)
//   TButton           constructor, SetCaption, ApplyDefault
//   TLabel            constructor, ApplyCaption
//   TCheckBox         constructor, ApplyCaption, ApplyChecked
//   TComboBox         constructor, BoundsChanged, ApplyItems, ApplyItemIndex
//   TListBox          constructor, ApplyItems, ApplyItemIndex
//   TEdit             constructor, Text, SetText, SelectAll, ApplyReadOnly
// ExtCtrls.h          (Image.cpp, PaintBox.cpp, Timer.cpp)
//   TImage            constructor, destructor, Repaint
//   TPaintBox         constructor, destructor, DevicePixelRatio, Invalidate,
//                     InvalidateRect; a paint calls PaintArea
//   TTimer            constructor, destructor, ApplyTimer (with TTimer::Running);
//                     the toolkit's timer calls Tick
// ComCtrls.h          (TrackBar.cpp)
//   TTrackBar         constructor, ApplySettings
// Menus.h             (Menus.cpp)
//   TPopupMenu        TrackMenu
// Forms.h             (Form.cpp, ModalForm.cpp, Application.cpp, Screen.cpp)
//   TForm             constructor, destructor, SetCaption, Show, Close, Visible,
//                     ShowModal, BoundsChanged, ApplyFrame
//   TApplication      Run, ProcessMessages, Terminate
//   TScreen           Width, Height, WorkAreaRect
//   RunApplication
// Dialogs.h           (FileDialog.cpp, PicturePreview.h/.cpp)
//   TOpenDialog       RunDialog
// Clipbrd.h           (Clipboard.cpp)
//   TClipboard        every member: HasFormat, Assign, GetBitmap, AsText,
//                     SetAsText, FileNames, SetFileNames, Clear
// Windows.h           (Windows.cpp, DropFiles.cpp)
//   GetWindowLongA, SetWindowLongA, CallWindowProcA, SendMessageA, IsWindow,
//   MakeObjectInstance, FreeObjectInstance, DragAcceptFiles, DragQueryFileA,
//   DragFinish
// vcl/shared/Resources.h        (Resources.cpp)        ResourceBytes
// vcl/shared/MessageBoxes.h     (MessageBoxes.cpp)     ShowMessageBox, ShowErrorBox
// vcl/shared/AccessibleNames.h  (AccessibleNames.cpp)  UpdateAccessibleName
#pragma once

#include "vcl/Clipbrd.h"
#include "vcl/ComCtrls.h"
#include "vcl/Controls.h"
#include "vcl/Dialogs.h"
#include "vcl/ExtCtrls.h"
#include "vcl/Forms.h"
#include "vcl/Menus.h"
#include "vcl/StdCtrls.h"
#include "vcl/Windows.h"
#include "vcl/shared/AccessibleNames.h"
#include "vcl/shared/MessageBoxes.h"
#include "vcl/shared/Resources.h"
