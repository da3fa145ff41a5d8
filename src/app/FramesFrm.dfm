object FramesForm: TFramesForm
  Left = 200
  Top = 120
  BorderIcons = [biSystemMenu]
  BorderStyle = bsDialog
  Caption = 'Frames'
  ClientHeight = 296
  ClientWidth = 400
  Color = clBtnFace
  Font.Charset = DEFAULT_CHARSET
  Font.Color = clWindowText
  Font.Height = -11
  Font.Name = 'MS Sans Serif'
  Font.Style = []
  Position = poScreenCenter
  PixelsPerInch = 96
  TextHeight = 13
  object StripLabel: TLabel
    Left = 8
    Top = 8
    Width = 150
    Height = 13
    Caption = '&Frames:'
    FocusControl = StripList
  end
  object StripList: TListBox
    Left = 8
    Top = 24
    Width = 150
    Height = 226
    Hint = 'The frames in order, each with its duration; drop files here to open them'
    ShowHint = True
    TabOrder = 0
    OnClick = StripListClick
  end
  object FrameImage: TImage
    Left = 168
    Top = 24
    Width = 192
    Height = 96
    Hint = 'The chosen frame'
    ShowHint = True
  end
  object DurationLabel: TLabel
    Left = 168
    Top = 132
    Width = 88
    Height = 13
    Caption = 'D&uration (ms):'
    FocusControl = DurationEdit
  end
  object DurationEdit: TEdit
    Left = 258
    Top = 128
    Width = 60
    Height = 21
    Hint = 'How long the chosen frame is shown, in milliseconds'
    ShowHint = True
    TabOrder = 1
    OnChange = DurationEditChange
  end
  object BlankBtn: TButton
    Left = 168
    Top = 160
    Width = 70
    Height = 25
    Hint = 'Add a white frame after the chosen one'
    ShowHint = True
    Caption = '&Blank'
    TabOrder = 2
    OnClick = BlankBtnClick
  end
  object CopyBtn: TButton
    Left = 244
    Top = 160
    Width = 70
    Height = 25
    Hint = 'Add a copy of the chosen frame after it'
    ShowHint = True
    Caption = '&Copy'
    TabOrder = 3
    OnClick = CopyBtnClick
  end
  object DeleteBtn: TButton
    Left = 320
    Top = 160
    Width = 70
    Height = 25
    Hint = 'Delete the chosen frame'
    ShowHint = True
    Caption = '&Delete'
    TabOrder = 4
    OnClick = DeleteBtnClick
  end
  object LeftBtn: TButton
    Left = 168
    Top = 190
    Width = 70
    Height = 25
    Hint = 'Move the chosen frame one place earlier'
    ShowHint = True
    Caption = 'Move &left'
    TabOrder = 5
    OnClick = LeftBtnClick
  end
  object RightBtn: TButton
    Left = 244
    Top = 190
    Width = 70
    Height = 25
    Hint = 'Move the chosen frame one place later'
    ShowHint = True
    Caption = 'Move &right'
    TabOrder = 6
    OnClick = RightBtnClick
  end
  object EditBtn: TButton
    Left = 320
    Top = 190
    Width = 70
    Height = 25
    Hint = 'Edit the chosen frame in Edit Pixels, the frame before it shown faintly beneath'
    ShowHint = True
    Caption = '&Edit...'
    TabOrder = 7
    OnClick = EditBtnClick
  end
  object OpenBtn: TButton
    Left = 168
    Top = 220
    Width = 70
    Height = 25
    Hint = 'Open the frames of an animation, or several files in name order'
    ShowHint = True
    Caption = '&Open...'
    TabOrder = 8
    OnClick = OpenBtnClick
  end
  object AdjustBtn: TButton
    Left = 244
    Top = 220
    Width = 70
    Height = 25
    Hint = 'Adjust every frame that came from a picture'
    ShowHint = True
    Caption = '&Adjust...'
    TabOrder = 9
    OnClick = AdjustBtnClick
  end
  object PlayBtn: TButton
    Left = 320
    Top = 220
    Width = 70
    Height = 25
    Hint = 'Play the frames at their durations, looping; Alt+P again stops'
    ShowHint = True
    Caption = '&Play'
    TabOrder = 10
    OnClick = PlayBtnClick
  end
  object SaveBtn: TButton
    Left = 8
    Top = 263
    Width = 75
    Height = 25
    Hint = 'Save as numbered screen files, one C header or an animated GIF'
    ShowHint = True
    Caption = '&Save...'
    TabOrder = 11
    OnClick = SaveBtnClick
  end
  object OkBtn: TButton
    Left = 234
    Top = 263
    Width = 75
    Height = 25
    Caption = 'OK'
    Default = True
    ModalResult = mrOk
    TabOrder = 12
  end
  object CancelBtn: TButton
    Left = 317
    Top = 263
    Width = 75
    Height = 25
    Caption = 'Cancel'
    Cancel = True
    ModalResult = mrCancel
    TabOrder = 13
  end
  object OpenDialog: TOpenDialog
    Filter = 
      'Frames (*.gif;*.webp;*.tif;*.tiff;*.png;*.jpg;*.jpeg;*.bmp;*.ico;*.emf;*.wm' +
      'f;*.bit;*.pbm;*.h)|*.gif;*.webp;*.tif;*.tiff;*.png;*.jpg;*.jpeg;*.bmp;*.ico' +
      ';*.emf;*.wmf;*.bit;*.pbm;*.h|All files (*)|*'
    Options = [ofHideReadOnly, ofPathMustExist, ofFileMustExist, ofEnableSizing, ofAllowMultiSelect]
    Title = 'Open Frames'
  end
  object SaveDialog: TSaveDialog
    FileName = 'Frames.h'
    Filter = 
      'Numbered screen files (*.bit)|*.bit|C header (*.h)|*.h|Animated GIF' +
      ' (*.gif)|*.gif'
    FilterIndex = 2
    Options = [ofOverwritePrompt, ofHideReadOnly, ofPathMustExist, ofEnableSizing]
    Title = 'Save Frames'
  end
  object PlayTimer: TTimer
    Enabled = False
    Interval = 100
    OnTimer = PlayTimerTimer
  end
  object StripDrop: TQibDropFile
    OnDropFile = StripDropDropFile
    OnEndFileDrop = StripDropEndFileDrop
  end
end
