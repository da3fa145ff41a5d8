object AdjustForm: TAdjustForm
  Left = 240
  Top = 160
  BorderIcons = [biSystemMenu]
  BorderStyle = bsDialog
  Caption = 'Adjust Picture'
  ClientHeight = 456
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
    Hint = 'Preview: drag the picture or move it with the arrow keys; with Crop, drag a rectangle'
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
      'Bayer'
      'Jarvis'#8211'Judice'#8211'Ninke'
      'Stucki'
      'Burkes'
      'Sierra'
      'Sierra two-row'
      'Sierra Lite'
      'Blue noise')
    ItemIndex = 0
    TabOrder = 2
    OnChange = DitherBoxChange
  end
  object BayerSizeLabel: TLabel
    Left = 304
    Top = 100
    Width = 80
    Height = 13
    Caption = 'Bayer si&ze:'
    FocusControl = BayerSizeBox
  end
  object BayerSizeBox: TComboBox
    Left = 384
    Top = 96
    Width = 88
    Height = 21
    Style = csDropDownList
    Items.Strings = (
      '2 '#215' 2'
      '4 '#215' 4'
      '8 '#215' 8')
    ItemIndex = 2
    TabOrder = 3
    OnChange = OptionChange
  end
  object LinearBox: TCheckBox
    Left = 304
    Top = 124
    Width = 84
    Height = 17
    Caption = '&Linear light'
    TabOrder = 4
    OnClick = OptionChange
  end
  object SerpentineBox: TCheckBox
    Left = 390
    Top = 124
    Width = 82
    Height = 17
    Caption = '&Serpentine'
    TabOrder = 5
    OnClick = OptionChange
  end
  object InvertBox: TCheckBox
    Left = 304
    Top = 146
    Width = 84
    Height = 17
    Caption = '&Invert'
    TabOrder = 6
    OnClick = InvertBoxClick
  end
  object AutoLevelsBox: TCheckBox
    Left = 390
    Top = 146
    Width = 82
    Height = 17
    Caption = '&Auto levels'
    TabOrder = 7
    OnClick = OptionChange
  end
  object CropBox: TCheckBox
    Left = 8
    Top = 164
    Width = 288
    Height = 17
    Caption = 'Cr&op: drag a rectangle on the preview'
    TabOrder = 8
    OnClick = CropBoxClick
  end
  object ResetBtn: TButton
    Left = 304
    Top = 168
    Width = 75
    Height = 25
    Caption = '&Reset'
    TabOrder = 9
    OnClick = ResetBtnClick
  end
  object BrightnessLabel: TLabel
    Left = 8
    Top = 206
    Width = 80
    Height = 13
    Caption = '&Brightness:'
    FocusControl = BrightnessBar
  end
  object BrightnessBar: TTrackBar
    Left = 96
    Top = 200
    Width = 328
    Height = 25
    Min = -100
    Max = 100
    Position = 0
    Frequency = 10
    PageSize = 10
    TabOrder = 10
    OnChange = ToneChange
  end
  object BrightnessValue: TLabel
    Left = 432
    Top = 206
    Width = 40
    Height = 13
    Caption = '0'
  end
  object ContrastLabel: TLabel
    Left = 8
    Top = 236
    Width = 80
    Height = 13
    Caption = '&Contrast:'
    FocusControl = ContrastBar
  end
  object ContrastBar: TTrackBar
    Left = 96
    Top = 230
    Width = 328
    Height = 25
    Min = -100
    Max = 100
    Position = 0
    Frequency = 10
    PageSize = 10
    TabOrder = 11
    OnChange = ToneChange
  end
  object ContrastValue: TLabel
    Left = 432
    Top = 236
    Width = 40
    Height = 13
    Caption = '0'
  end
  object GammaLabel: TLabel
    Left = 8
    Top = 266
    Width = 80
    Height = 13
    Caption = '&Gamma:'
    FocusControl = GammaBar
  end
  object GammaBar: TTrackBar
    Left = 96
    Top = 260
    Width = 328
    Height = 25
    Min = 10
    Max = 1000
    Position = 100
    Frequency = 50
    PageSize = 10
    TabOrder = 12
    OnChange = ToneChange
  end
  object GammaValue: TLabel
    Left = 432
    Top = 266
    Width = 40
    Height = 13
    Caption = '1.00'
  end
  object ThresholdLabel: TLabel
    Left = 8
    Top = 296
    Width = 80
    Height = 13
    Caption = '&Threshold:'
    FocusControl = ThresholdBar
  end
  object ThresholdBar: TTrackBar
    Left = 96
    Top = 290
    Width = 328
    Height = 25
    Max = 255
    Position = 128
    Frequency = 16
    PageSize = 16
    TabOrder = 13
    OnChange = ToneChange
  end
  object ThresholdValue: TLabel
    Left = 432
    Top = 296
    Width = 40
    Height = 13
    Caption = '128'
  end
  object SharpenLabel: TLabel
    Left = 8
    Top = 326
    Width = 80
    Height = 13
    Caption = 'S&harpen:'
    FocusControl = SharpenBar
  end
  object SharpenBar: TTrackBar
    Left = 96
    Top = 320
    Width = 328
    Height = 25
    Max = 100
    Position = 0
    Frequency = 10
    PageSize = 10
    TabOrder = 14
    OnChange = ToneChange
  end
  object SharpenValue: TLabel
    Left = 432
    Top = 326
    Width = 40
    Height = 13
    Caption = '0'
  end
  object VuxLabel: TLabel
    Left = 8
    Top = 376
    Width = 200
    Height = 13
    Caption = '&vux convert options:'
    FocusControl = VuxEdit
  end
  object VuxEdit: TEdit
    Left = 8
    Top = 392
    Width = 376
    Height = 21
    ReadOnly = True
    TabOrder = 15
  end
  object CopyVuxBtn: TButton
    Left = 392
    Top = 390
    Width = 80
    Height = 25
    Caption = 'Cop&y'
    TabOrder = 16
    OnClick = CopyVuxBtnClick
  end
  object OkBtn: TButton
    Left = 312
    Top = 424
    Width = 75
    Height = 25
    Caption = 'OK'
    Default = True
    ModalResult = mrOk
    TabOrder = 17
  end
  object CancelBtn: TButton
    Left = 397
    Top = 424
    Width = 75
    Height = 25
    Caption = 'Cancel'
    Cancel = True
    ModalResult = mrCancel
    TabOrder = 18
  end
end
