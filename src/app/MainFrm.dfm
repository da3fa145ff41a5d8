object MainForm: TMainForm
  Left = 195
  Top = 109
  BorderIcons = [biSystemMenu, biMinimize]
  BorderStyle = bsSingle
  Caption = 'VUX Writer'
  ClientHeight = 94
  ClientWidth = 160
  Color = clBtnFace
  Font.Charset = DEFAULT_CHARSET
  Font.Color = clWindowText
  Font.Height = -11
  Font.Name = 'MS Sans Serif'
  Font.Style = []
  Position = poDefaultPosOnly
  PixelsPerInch = 96
  PopupMenu = ContextMenu
  TextHeight = 13
  object VuxImage: TImage
    Left = 32
    Top = 8
    Width = 96
    Height = 48
    Hint = '96x48 pixels, 1-bit'
    AutoSize = False
    Center = False
    Stretch = False
    Transparent = False
    ParentShowHint = False
    Picture.Resource = 'logo.bmp'
    ShowHint = True
  end
  object LoadBtn: TButton
    Left = 8
    Top = 64
    Width = 65
    Height = 25
    Caption = '&Load...'
    TabOrder = 0
    OnClick = LoadBtnClick
  end
  object SaveBtn: TButton
    Left = 88
    Top = 64
    Width = 65
    Height = 25
    Caption = '&Save...'
    TabOrder = 1
    OnClick = SaveBtnClick
  end
  object OpenDialog: TOpenPictureDialog
    Filter = 
      'All (*.gif;*.jpg;*.jpeg;*.bmp;*.ico;*.emf;*.wmf)|*.gif;*.jpg;*.jpeg;*' +
      '.bmp;*.ico;*.emf;*.wmf|CompuServe GIF Image (*.gif)|*.gif|JPEG Image' +
      ' File (*.jpg)|*.jpg|JPEG Image File (*.jpeg)|*.jpeg|Bitmaps (*.bmp)|' +
      '*.bmp|Icons (*.ico)|*.ico|Enhanced Metafiles (*.emf)|*.emf|Metafile' +
      's (*.wmf)|*.wmf|VUX Screen File (*.bit)|*.bit'
    Options = [ofHideReadOnly, ofPathMustExist, ofFileMustExist, ofEnableSizing]
  end
  object SaveDialog: TSaveDialog
    FileName = 'Screen.bit'
    Filter = 'VUX Screen Files (*.bit)|*.bit'
    Options = [ofOverwritePrompt, ofHideReadOnly, ofPathMustExist, ofEnableSizing]
  end
  object QibDropFile1: TQibDropFile
    OnDropFile = QibDropFile1DropFile
  end
  object ContextMenu: TPopupMenu
    OnPopup = ContextMenuPopup
    object AdjustItem: TMenuItem
      Caption = '&Adjust Picture...'
      ShortCut = 'Ctrl+J'
      OnClick = AdjustItemClick
    end
    object EditItem: TMenuItem
      Caption = '&Edit Pixels...'
      ShortCut = 'Ctrl+E'
      OnClick = EditItemClick
    end
    object FramesItem: TMenuItem
      Caption = '&Frames...'
      ShortCut = 'Ctrl+F'
      OnClick = FramesItemClick
    end
    object Line1: TMenuItem
      Caption = '-'
    end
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
    object Line2: TMenuItem
      Caption = '-'
    end
    object CopyItem: TMenuItem
      Caption = '&Copy'
      ShortCut = 'Ctrl+C'
      OnClick = CopyItemClick
    end
    object PasteItem: TMenuItem
      Caption = '&Paste'
      ShortCut = 'Ctrl+V'
      OnClick = PasteItemClick
    end
    object Line3: TMenuItem
      Caption = '-'
    end
    object InvertItem: TMenuItem
      Caption = '&Invert'
      ShortCut = 'Ctrl+I'
      OnClick = InvertItemClick
    end
    object ZoomItem: TMenuItem
      Caption = '&Zoom'
      object Zoom1Item: TMenuItem
        Caption = '&1x'
        Checked = True
        RadioItem = True
        GroupIndex = 1
        OnClick = ZoomItemClick
      end
      object Zoom2Item: TMenuItem
        Caption = '&2x'
        RadioItem = True
        GroupIndex = 1
        OnClick = ZoomItemClick
      end
      object Zoom3Item: TMenuItem
        Caption = '&3x'
        RadioItem = True
        GroupIndex = 1
        OnClick = ZoomItemClick
      end
      object Zoom4Item: TMenuItem
        Caption = '&4x'
        RadioItem = True
        GroupIndex = 1
        OnClick = ZoomItemClick
      end
      object Line4: TMenuItem
        Caption = '-'
      end
      object ZoomInItem: TMenuItem
        Caption = 'Zoom &In'
        ShortCut = 'Ctrl++'
        SecondaryShortCuts = (
          'Ctrl+Num +')
        OnClick = ZoomInItemClick
      end
      object ZoomOutItem: TMenuItem
        Caption = 'Zoom &Out'
        ShortCut = 'Ctrl+-'
        SecondaryShortCuts = (
          'Ctrl+Num -')
        OnClick = ZoomOutItemClick
      end
    end
  end
end
