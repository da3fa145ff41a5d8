object AdjustForm: TAdjustForm
  Left = 240
  Top = 160
  BorderIcons = [biSystemMenu]
  BorderStyle = bsDialog
  Caption = 'Adjust Picture'
  ClientHeight = 366
  ClientWidth = 480
  Color = clBtnFace
  Font.Charset = DEFAULT_CHARSET
  Font.Color = clWindowText
  Font.Height = -11
  Font.Name = 'MS Sans Serif'
  Font.Style = []
  Position = poMainFormCenter
  PixelsPerInch = 96
  TextHeight = 13
  object PreviewBox: TPaintBox
    Left = 8
    Top = 8
    Width = 288
    Height = 144
    Hint = 'Preview: drag the picture or move it with the arrow keys'
    ShowHint = True
    TabOrder = 0
    OnPaint = PreviewBoxPaint
    OnMouseDown = PreviewBoxMouseDown
    OnMouseMove = PreviewBoxMouseMove
    OnMouseUp = PreviewBoxMouseUp
    OnKeyDown = PreviewBoxKeyDown
  end
  object PlacementLabel: TLabel
    Left = 304
    Top = 8
    Width = 168
    Height = 13
    Caption = '&Placement:'
    FocusControl = PlacementBox
  end
  object PlacementBox: TComboBox
    Left = 304
    Top = 24
    Width = 168
    Height = 21
    Style = csDropDownList
    Items.Strings = (
      'As loaded'
      'Fit inside'
      'Fill'
      'Stretch')
    ItemIndex = 0
    TabOrder = 1
    OnChange = PlacementBoxChange
  end
  object DitherLabel: TLabel
    Left = 304
    Top = 52
    Width = 168
    Height = 13
    Caption = '&Dithering:'
    FocusControl = DitherBox
  end
  object DitherBox: TComboBox
    Left = 304
    Top = 68
    Width = 168
    Height = 21
    Style = csDropDownList
    Items.Strings = (
      'None'
      'Floyd'#8211'Steinberg'
      'Atkinson'
      'Bayer')
    ItemIndex = 0
    TabOrder = 2
    OnChange = DitherBoxChange
  end
  object InvertBox: TCheckBox
    Left = 304
    Top = 100
    Width = 168
    Height = 17
    Caption = '&Invert'
    TabOrder = 3
    OnClick = InvertBoxClick
  end
  object ResetBtn: TButton
    Left = 304
    Top = 127
    Width = 75
    Height = 25
    Caption = '&Reset'
    TabOrder = 4
    OnClick = ResetBtnClick
  end
  object BrightnessLabel: TLabel
    Left = 8
    Top = 166
    Width = 80
    Height = 13
    Caption = '&Brightness:'
    FocusControl = BrightnessBar
  end
  object BrightnessBar: TTrackBar
    Left = 96
    Top = 160
    Width = 376
    Height = 25
    Min = -100
    Max = 100
    Position = 0
    Frequency = 10
    PageSize = 10
    TabOrder = 5
    OnChange = ToneChange
  end
  object ContrastLabel: TLabel
    Left = 8
    Top = 196
    Width = 80
    Height = 13
    Caption = '&Contrast:'
    FocusControl = ContrastBar
  end
  object ContrastBar: TTrackBar
    Left = 96
    Top = 190
    Width = 376
    Height = 25
    Min = -100
    Max = 100
    Position = 0
    Frequency = 10
    PageSize = 10
    TabOrder = 6
    OnChange = ToneChange
  end
  object GammaLabel: TLabel
    Left = 8
    Top = 226
    Width = 80
    Height = 13
    Caption = '&Gamma:'
    FocusControl = GammaBar
  end
  object GammaBar: TTrackBar
    Left = 96
    Top = 220
    Width = 376
    Height = 25
    Min = 10
    Max = 1000
    Position = 100
    Frequency = 50
    PageSize = 10
    TabOrder = 7
    OnChange = ToneChange
  end
  object ThresholdLabel: TLabel
    Left = 8
    Top = 256
    Width = 80
    Height = 13
    Caption = '&Threshold:'
    FocusControl = ThresholdBar
  end
  object ThresholdBar: TTrackBar
    Left = 96
    Top = 250
    Width = 376
    Height = 25
    Max = 255
    Position = 128
    Frequency = 16
    PageSize = 16
    TabOrder = 8
    OnChange = ToneChange
  end
  object VuxLabel: TLabel
    Left = 8
    Top = 286
    Width = 200
    Height = 13
    Caption = '&vux convert options:'
    FocusControl = VuxEdit
  end
  object VuxEdit: TEdit
    Left = 8
    Top = 302
    Width = 376
    Height = 21
    ReadOnly = True
    TabOrder = 9
  end
  object CopyVuxBtn: TButton
    Left = 392
    Top = 300
    Width = 80
    Height = 25
    Caption = 'Cop&y'
    TabOrder = 10
    OnClick = CopyVuxBtnClick
  end
  object OkBtn: TButton
    Left = 312
    Top = 334
    Width = 75
    Height = 25
    Caption = 'OK'
    Default = True
    ModalResult = mrOk
    TabOrder = 11
  end
  object CancelBtn: TButton
    Left = 397
    Top = 334
    Width = 75
    Height = 25
    Caption = 'Cancel'
    Cancel = True
    ModalResult = mrCancel
    TabOrder = 12
  end
end
