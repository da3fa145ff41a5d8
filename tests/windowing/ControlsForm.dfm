object ControlsForm: TControlsForm
  Left = 200
  Top = 120
  BorderIcons = [biSystemMenu]
  BorderStyle = bsDialog
  Caption = 'Controls'
  ClientHeight = 220
  ClientWidth = 320
  Color = clBtnFace
  Font.Height = -11
  Font.Name = 'MS Sans Serif'
  KeyPreview = True
  PopupMenu = ContextMenu
  Position = poMainFormCenter
  OnKeyDown = FormKeyDown
  object NameLabel: TLabel
    Left = 8
    Top = 8
    Width = 60
    Height = 13
    Caption = '&Name:'
    FocusControl = NameEdit
  end
  object NameEdit: TEdit
    Left = 80
    Top = 4
    Width = 150
    Height = 21
    Text = 'vux convert'
    TabOrder = 0
    OnChange = NameEditChange
  end
  object LevelLabel: TLabel
    Left = 8
    Top = 36
    Width = 60
    Height = 13
    Caption = '&Threshold:'
    FocusControl = LevelBar
  end
  object LevelBar: TTrackBar
    Left = 80
    Top = 32
    Width = 150
    Height = 25
    Max = 255
    Position = 128
    Frequency = 16
    PageSize = 16
    TabOrder = 1
    OnChange = LevelBarChange
  end
  object InvertBox: TCheckBox
    Left = 8
    Top = 64
    Width = 120
    Height = 17
    Caption = '&Invert'
    TabOrder = 2
    OnClick = InvertBoxClick
  end
  object DitherLabel: TLabel
    Left = 8
    Top = 92
    Width = 60
    Height = 13
    Caption = '&Dithering:'
    FocusControl = DitherBox
  end
  object DitherBox: TComboBox
    Left = 80
    Top = 88
    Width = 150
    Height = 21
    Style = csDropDownList
    Items.Strings = (
      'None'
      'Floyd'#8211'Steinberg'
      'Atkinson'
      'Bayer')
    ItemIndex = 0
    TabOrder = 3
    OnChange = DitherBoxChange
  end
  object Canvas: TPaintBox
    Left = 8
    Top = 116
    Width = 96
    Height = 48
    Hint = 'Pixels'
    TabOrder = 4
    OnPaint = CanvasPaint
    OnMouseDown = CanvasMouseDown
    OnMouseMove = CanvasMouseMove
    OnMouseUp = CanvasMouseUp
    OnMouseWheel = CanvasMouseWheel
    OnKeyDown = CanvasKeyDown
    OnKeyPress = CanvasKeyPress
  end
  object OkBtn: TButton
    Left = 152
    Top = 188
    Width = 75
    Height = 25
    Caption = 'OK'
    Default = True
    ModalResult = mrOk
    TabOrder = 5
  end
  object CancelBtn: TButton
    Left = 236
    Top = 188
    Width = 75
    Height = 25
    Caption = 'Cancel'
    Cancel = True
    ModalResult = mrCancel
    TabOrder = 6
  end
  object ContextMenu: TPopupMenu
    OnPopup = ContextMenuPopup
    object UndoItem: TMenuItem
      Caption = '&Undo'
      ShortCut = 'Ctrl+Z'
      OnClick = UndoItemClick
    end
    object RedoItem: TMenuItem
      Caption = '&Redo'
      ShortCut = 'Ctrl+Y'
      SecondaryShortCuts = (
        'Ctrl+Shift+Z')
      OnClick = RedoItemClick
    end
    object Line1: TMenuItem
      Caption = '-'
    end
    object CopyItem: TMenuItem
      Caption = '&Copy'
      ShortCut = 16451
      OnClick = CopyItemClick
    end
    object ZoomItem: TMenuItem
      Caption = '&Zoom'
      object Zoom1Item: TMenuItem
        Caption = '&1x'
        Checked = True
        RadioItem = True
        AutoCheck = True
        GroupIndex = 1
        OnClick = ZoomItemClick
      end
      object Zoom2Item: TMenuItem
        Caption = '&2x'
        RadioItem = True
        AutoCheck = True
        GroupIndex = 1
        OnClick = ZoomItemClick
      end
      object ZoomInItem: TMenuItem
        Caption = 'Zoom &In'
        ShortCut = 'Ctrl++'
        SecondaryShortCuts = (
          'Ctrl+Num +')
        OnClick = ZoomInItemClick
      end
    end
  end
end
