// The Edit Pixels dialog: the screen at a large zoom, drawn on with the
// mouse and the keyboard through the tools of app::PixelEditor, with a pixel
// grid, lines where the screen file's pages begin, a keyboard cell cursor
// and a status line telling where the pixel under the pointer lives in a
// screen file. OK hands the edited screen back; Cancel and Escape drop it.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/model/PixelEditor.h"
#include "app/model/TextFont.h"
#include "render/MonoImage.h"
#include "vcl/Dialogs.h"
#include "vcl/ExtCtrls.h"
#include "vcl/Forms.h"
#include "vcl/StdCtrls.h"

class TEditForm : public vcl::TForm {
  public:
    // Published members, in the order the form description creates them.
    vcl::TPaintBox* PixelBox = nullptr;
    vcl::TLabel* ToolLabel = nullptr;
    vcl::TComboBox* ToolBox = nullptr;
    vcl::TCheckBox* GridBox = nullptr;
    vcl::TLabel* TextLabel = nullptr;
    vcl::TEdit* TextEdit = nullptr;
    vcl::TLabel* StatusLabel = nullptr;
    vcl::TButton* OkBtn = nullptr;
    vcl::TButton* CancelBtn = nullptr;
    vcl::TLabel* FontLabel = nullptr;
    vcl::TComboBox* FontBox = nullptr;
    vcl::TLabel* SizeLabel = nullptr;
    vcl::TComboBox* SizeBox = nullptr;
    vcl::TOpenDialog* FontDialog = nullptr;

    // Published handlers.
    void PixelBoxPaint(vcl::TObject* Sender);
    void PixelBoxMouseDown(vcl::TObject* Sender, vcl::TMouseButton Button, vcl::TShiftState Shift,
                           int X, int Y);
    void PixelBoxMouseMove(vcl::TObject* Sender, vcl::TShiftState Shift, int X, int Y);
    void PixelBoxMouseUp(vcl::TObject* Sender, vcl::TMouseButton Button, vcl::TShiftState Shift,
                         int X, int Y);
    void PixelBoxKeyDown(vcl::TObject* Sender, vcl::WORD& Key, vcl::TShiftState Shift);
    void ToolBoxChange(vcl::TObject* Sender);
    void GridBoxClick(vcl::TObject* Sender);
    void FontBoxChange(vcl::TObject* Sender);
    void SizeBoxChange(vcl::TObject* Sender);
    void TextEditChange(vcl::TObject* Sender);

    TEditForm(vcl::TComponent* Owner, render::MonoImage screen);
    std::string ClassName() const override { return "TEditForm"; }
    void DefinePublished(vcl::TPublished& published) override;

    app::PixelEditor& Editor() { return *editor_; }
    // The Text tool's font: the built-in one until the font list names another.
    const app::TextFont& TextFont() const { return font_; }
    // A screen shown faintly beneath the white cells (the frame before, in
    // the Frames dialog: an onion skin); none by default.
    void SetUnderlay(std::optional<render::MonoImage> underlay);
    // Control pixels per screen pixel on the canvas, chosen when the dialog
    // opens to fit the screen's work area.
    int Zoom() const { return zoom_; }
    // The cell under a point of the canvas, in its control pixels (outside
    // the screen's cells when the point is).
    app::Cell CellAt(int X, int Y) const;

    // The smallest and largest zooms the canvas is given.
    static constexpr int kMinZoom = 2;
    static constexpr int kMaxZoom = 32;

  private:
    // Sizes the canvas to the largest zoom that fits the work area and
    // lays the other controls out below it.
    void LayOut();
    // Device pixels per cell on the canvas.
    int CellSize() const;
    // Repaints cells (and their grid and page lines).
    void InvalidateCells(const app::CellRect& cells);
    void InvalidateCell(app::Cell cell);
    // What the canvas shows over the cells: the cursor and the selection.
    void InvalidateMarks();
    void ShowStatus(app::Cell cell);
    void ChooseTool(app::EditTool tool);
    // Enter on the canvas: the tool used at the cursor, as a click or the
    // start or end of a drag; black unless shift. False when the tool has
    // no use for it (the pencil), so that Enter goes on to OK.
    bool UseToolAtCursor(bool black);
    // Runs a model call that changes the screen, then repaints what it
    // changed and the marks before and after it.
    template <class Call>
    void Change(Call call);
    // The Text tool with a font chosen: the text floats at a cell, moves
    // with the arrow keys and a drag, and is put down by a press elsewhere
    // or Enter.
    void FloatTextAt(app::Cell at);
    // The floating text made again after the text, the font or its size changed.
    void RefloatText();
    // The font the list has chosen, at the size chosen; on a file that is no
    // font, the one before is chosen again and the reader's message shown.
    void ChooseFont();
    // The list: the built-in font, a font file..., the system's fonts and
    // the files chosen so far.
    void FillFontBox();

    std::unique_ptr<app::PixelEditor> editor_;
    app::TextFont font_;
    int fontIndex_ = 0;               // the font list's item in use
    std::vector<std::string> fonts_;  // each item's file, from the third on
    std::optional<render::MonoImage> underlay_;
    int zoom_ = kMinZoom;
    // The button of the drag under way, if any.
    bool pressed_ = false;
    vcl::TMouseButton pressedButton_ = vcl::mbLeft;
    // Enter pressed at the cursor with a shape or Select tool: the arrow keys
    // drag until Enter comes again.
    bool keyDragging_ = false;
};
