object EditForm: TEditForm
  Left = 200
  Top = 120
  BorderIcons = [biSystemMenu]
  BorderStyle = bsDialog
  Caption = 'Edit Pixels'
  ClientHeight = 474
  ClientWidth = 784
  Color = clBtnFace
  Font.Charset = DEFAULT_CHARSET
  Font.Color = clWindowText
  Font.Height = -11
  Font.Name = 'MS Sans Serif'
  Font.Style = []
  Position = poScreenCenter
  PixelsPerInch = 96
  TextHeight = 13
  object PixelBox: TPaintBox
    Left = 8
    Top = 8
    Width = 768
    Height = 384
    Hint = 
      'Pixels: left button black, right button white; arrow keys move t' +
      'he cursor, Space flips its pixel, Enter uses the tool there'
    ShowHint = True
    TabOrder = 0
    OnPaint = PixelBoxPaint
    OnMouseDown = PixelBoxMouseDown
    OnMouseMove = PixelBoxMouseMove
    OnMouseUp = PixelBoxMouseUp
    OnKeyDown = PixelBoxKeyDown
  end
  object ToolLabel: TLabel
    Left = 8
    Top = 404
    Width = 36
    Height = 13
    Caption = 'T&ool:'
    FocusControl = ToolBox
  end
  object ToolBox: TComboBox
    Left = 48
    Top = 400
    Width = 160
    Height = 21
    Hint = 
      'Keys on the pixels: P pencil, L line, R rectangle, F filled recta' +
      'ngle, E ellipse, B fill, S select, T text'
    ShowHint = True
    Style = csDropDownList
    Items.Strings = (
      'Pencil (P)'
      'Line (L)'
      'Rectangle (R)'
      'Filled rectangle (F)'
      'Ellipse (E)'
      'Fill (B)'
      'Select (S)'
      'Text (T)')
    ItemIndex = 0
    TabOrder = 1
    OnChange = ToolBoxChange
  end
  object GridBox: TCheckBox
    Left = 220
    Top = 402
    Width = 60
    Height = 17
    Hint = 'Show the pixel grid (G on the pixels)'
    ShowHint = True
    Caption = '&Grid'
    Checked = True
    TabOrder = 2
    OnClick = GridBoxClick
  end
  object TextLabel: TLabel
    Left = 292
    Top = 404
    Width = 36
    Height = 13
    Caption = 'Te&xt:'
    FocusControl = TextEdit
  end
  object TextEdit: TEdit
    Left = 328
    Top = 400
    Width = 448
    Height = 21
    Hint = 'The text the Text tool writes where you click, or at the cursor with Enter'
    ShowHint = True
    TabOrder = 3
    OnChange = TextEditChange
  end
  object StatusLabel: TLabel
    Left = 8
    Top = 439
    Width = 600
    Height = 13
    Caption = ''
  end
  object OkBtn: TButton
    Left = 616
    Top = 433
    Width = 75
    Height = 25
    Caption = 'OK'
    Default = True
    ModalResult = mrOk
    TabOrder = 4
  end
  object CancelBtn: TButton
    Left = 701
    Top = 433
    Width = 75
    Height = 25
    Caption = 'Cancel'
    Cancel = True
    ModalResult = mrCancel
    TabOrder = 5
  end
  object FontLabel: TLabel
    Left = 8
    Top = 437
    Width = 36
    Height = 13
    Caption = 'Fo&nt:'
    FocusControl = FontBox
  end
  object FontBox: TComboBox
    Left = 48
    Top = 433
    Width = 280
    Height = 21
    Hint = 'The font the Text tool writes in: the built-in 5 x 7, a font file or a system font'
    ShowHint = True
    Style = csDropDownList
    TabOrder = 6
    OnChange = FontBoxChange
  end
  object SizeLabel: TLabel
    Left = 340
    Top = 437
    Width = 28
    Height = 13
    Caption = 'Si&ze:'
    FocusControl = SizeBox
  end
  object SizeBox: TComboBox
    Left = 372
    Top = 433
    Width = 60
    Height = 21
    Hint = 'The pixel size an outline font is drawn at'
    ShowHint = True
    Style = csDropDownList
    TabOrder = 7
    OnChange = SizeBoxChange
  end
  object FontDialog: TOpenDialog
    Filter = 
      'Fonts (*.ttf;*.otf;*.otb;*.bdf;*.pcf;*.pcf.gz)|*.ttf;*.otf;*.otb;*.bdf;*.pcf;*.pcf.gz|A' +
      'll files (*.*)|*.*'
    Options = [ofHideReadOnly, ofPathMustExist, ofFileMustExist, ofEnableSizing]
    Title = 'Font File'
  end
end
