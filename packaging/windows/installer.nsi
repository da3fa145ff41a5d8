; The VUX Writer installer: puts VuxWriter.exe and vux.exe (its command
; line) into Program Files, adds a Start-menu entry and an uninstaller
; (listed under the installed programs), and offers to add the folder to the
; user's PATH so that vux runs in any console. /S installs and uninstalls
; without asking anything; a silent install adds to the PATH with /PATH=1.
; The uninstaller removes exactly what the installer added, the PATH entry
; included.
;   makensis -DPROGRAM=<VuxWriter.exe> -DCLI=<vux.exe> -DOUTFILE=<setup.exe> -DVERSION=1.0.0.0 installer.nsi
Target amd64-unicode
SetCompressor /SOLID lzma

!include "FileFunc.nsh"
!include "LogicLib.nsh"
!include "Sections.nsh"
!include "WinMessages.nsh"

!define NAME "VUX Writer"
!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\VuxWriter"
!define ENVIRONMENT_KEY "Environment"
; The longest PATH the installer reads and writes whole: a longer one could
; come back cut short from ReadRegStr, so it is left alone.
!define /math PATH_ROOM ${NSIS_MAX_STRLEN} - 2

Name "${NAME}"
OutFile "${OUTFILE}"
InstallDir "$PROGRAMFILES64\${NAME}"
RequestExecutionLevel admin

VIProductVersion "${VERSION}"
VIAddVersionKey "ProductName" "${NAME}"
VIAddVersionKey "FileDescription" "${NAME} installer"
VIAddVersionKey "FileVersion" "${VERSION}"
VIAddVersionKey "ProductVersion" "${VERSION}"
VIAddVersionKey "LegalCopyright" "The VUX Writer developers"

Page components
Page directory
Page instfiles
UninstPage uninstConfirm
UninstPage instfiles

; Where text holds other text, ignoring case as Windows compares folders:
; $R0 the text, $R1 what is looked for; leaves its position in $R2, -1 when
; it is not there.
!macro FIND_TEXT UN
Function ${UN}FindText
    StrLen $R3 $R1
    StrLen $R4 $R0
    IntOp $R4 $R4 - $R3
    StrCpy $R2 0
    ${DoWhile} $R2 <= $R4
        StrCpy $R5 $R0 $R3 $R2
        ${If} $R5 == $R1
            Return
        ${EndIf}
        IntOp $R2 $R2 + 1
    ${Loop}
    StrCpy $R2 -1
FunctionEnd
!macroend
!insertmacro FIND_TEXT ""
!insertmacro FIND_TEXT "un."

Section "VUX Writer and vux" SecProgram
    SectionIn RO
    SetOutPath "$INSTDIR"
    File "/oname=VuxWriter.exe" "${PROGRAM}"
    File "/oname=vux.exe" "${CLI}"
    WriteUninstaller "$INSTDIR\Uninstall.exe"
    CreateShortcut "$SMPROGRAMS\${NAME}.lnk" "$INSTDIR\VuxWriter.exe"
    WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayName" "${NAME}"
    WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
    WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\VuxWriter.exe"
    WriteRegStr HKLM "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
    WriteRegStr HKLM "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\Uninstall.exe"'
    WriteRegStr HKLM "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\Uninstall.exe" /S'
    WriteRegDWORD HKLM "${UNINSTALL_KEY}" "NoModify" 1
    WriteRegDWORD HKLM "${UNINSTALL_KEY}" "NoRepair" 1
SectionEnd

; The folder joins the end of the user's PATH unless it is there already;
; the uninstall key remembers the entry, so that only an entry the
; installer added is ever taken away.
Section /o "Add the folder to your PATH, to run vux in any console" SecPath
    ClearErrors
    ReadRegStr $0 HKCU "${ENVIRONMENT_KEY}" "Path"
    StrLen $1 "$0;$INSTDIR"
    ${If} $1 > ${PATH_ROOM}
        DetailPrint "Your PATH is too long to be changed safely; add $INSTDIR to it yourself."
        Return
    ${EndIf}
    StrCpy $R0 ";$0;"
    StrCpy $R1 ";$INSTDIR;"
    Call FindText
    ${If} $R2 != -1
        DetailPrint "$INSTDIR is on your PATH already."
        Return
    ${EndIf}
    ${If} $0 == ""
        StrCpy $1 "$INSTDIR"
    ${Else}
        StrCpy $1 "$0;$INSTDIR"
    ${EndIf}
    WriteRegExpandStr HKCU "${ENVIRONMENT_KEY}" "Path" $1
    WriteRegStr HKLM "${UNINSTALL_KEY}" "PathEntry" "$INSTDIR"
    SendMessage ${HWND_BROADCAST} ${WM_SETTINGCHANGE} 0 "STR:${ENVIRONMENT_KEY}" /TIMEOUT=5000
SectionEnd

Function .onInit
    SetRegView 64
    SetShellVarContext all
    ${GetParameters} $0
    ClearErrors
    ${GetOptions} $0 "/PATH=" $1
    ${IfNot} ${Errors}
    ${AndIf} $1 == "1"
        !insertmacro SelectSection ${SecPath}
    ${EndIf}
FunctionEnd

Function un.onInit
    SetRegView 64
    SetShellVarContext all
FunctionEnd

; Takes the installer's entry out of the user's PATH, wherever it is now,
; and leaves every other character as it was.
Function un.RemovePathEntry
    ReadRegStr $3 HKLM "${UNINSTALL_KEY}" "PathEntry"
    ${If} $3 == ""
        Return
    ${EndIf}
    ReadRegStr $0 HKCU "${ENVIRONMENT_KEY}" "Path"
    StrLen $1 $0
    ${If} $1 > ${PATH_ROOM}
        DetailPrint "Your PATH is too long to be changed safely; take $3 out of it yourself."
        Return
    ${EndIf}
    ${If} $0 == $3
        DeleteRegValue HKCU "${ENVIRONMENT_KEY}" "Path"
    ${Else}
        StrCpy $R0 ";$0;"
        StrCpy $R1 ";$3;"
        Call un.FindText
        ${If} $R2 == -1
            Return
        ${EndIf}
        ; In $0 the entry begins at $R2, after a ";" unless it is the first.
        StrLen $4 $3
        ${If} $R2 == 0
            IntOp $4 $4 + 1
            StrCpy $1 $0 "" $4
        ${Else}
            IntOp $5 $R2 - 1
            IntOp $4 $4 + $R2
            StrCpy $1 $0 $5
            StrCpy $2 $0 "" $4
            StrCpy $1 "$1$2"
        ${EndIf}
        WriteRegExpandStr HKCU "${ENVIRONMENT_KEY}" "Path" $1
    ${EndIf}
    SendMessage ${HWND_BROADCAST} ${WM_SETTINGCHANGE} 0 "STR:${ENVIRONMENT_KEY}" /TIMEOUT=5000
FunctionEnd

Section "Uninstall"
    Call un.RemovePathEntry
    Delete "$SMPROGRAMS\${NAME}.lnk"
    Delete "$INSTDIR\VuxWriter.exe"
    Delete "$INSTDIR\vux.exe"
    Delete "$INSTDIR\Uninstall.exe"
    RMDir "$INSTDIR"
    DeleteRegKey HKLM "${UNINSTALL_KEY}"
SectionEnd
