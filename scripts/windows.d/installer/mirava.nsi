; Mirava's Windows installer: for the current user, without administrator
; rights, in Russian. scripts/windows builds it with makensis and defines:
;   VERSION       the program's version, 0.6.4
;   BUILD         its build number, 34
;   PACKAGE_DIR   the packaged program folder, installed as it is
;   OUT_FILE      where the installer goes
;   LICENCE_FILE  the licences of everything shipped, one UTF-16 text
;   ICON_FILE     the program's icon
;   WELCOME_BITMAP  the picture of the welcome and finish pages (164x314 BMP)
;   UNINSTALL_LIST  the generated Delete/RMDir lines of every installed file
;   SIGN_COMMAND  (optional) a command that signs the file named by %1
;
; Command line, besides NSIS's own /S and /D=folder:
;   /DESKTOP   also put a shortcut on the desktop (silent installs)
;   /FORCE     install even when a newer version is installed
; The uninstaller takes /S and /REMOVEDATA (also delete the user's data).

; 64-bit, as Mirava is: it also runs where only 64-bit programs run (wine64).
Target amd64-unicode
ManifestDPIAware true
RequestExecutionLevel user
SetCompressor /SOLID lzma

!include MUI2.nsh
!include LogicLib.nsh
!include FileFunc.nsh
!include WordFunc.nsh
!include WinMessages.nsh

!define PRODUCT "Mirava"
!define PUBLISHER "Mirava"
!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\Mirava"
; QtKeychain's name for the encrypted store's key in Credential Manager.
!define CREDENTIAL_NAME "Mirava/secure-store-key"
!define CRED_TYPE_GENERIC 1
!define PROCESS_QUERY_LIMITED_INFORMATION 0x1000
!define PROCESS_TERMINATE 0x0001
; Exit codes of a refused silent run.
!define EXIT_NEWER_INSTALLED 3
!define EXIT_STILL_RUNNING 4

!ifdef SIGN_COMMAND
  !finalize '${SIGN_COMMAND} "%1"'
  !uninstfinalize '${SIGN_COMMAND} "%1"'
!endif

Name "${PRODUCT}"
OutFile "${OUT_FILE}"
InstallDir "$LOCALAPPDATA\Programs\Mirava"
InstallDirRegKey HKCU "${UNINSTALL_KEY}" "InstallLocation"
BrandingText "${PRODUCT} ${VERSION}"
ShowInstDetails nevershow
ShowUninstDetails nevershow

VIProductVersion "${VERSION}.${BUILD}"
VIFileVersion "${VERSION}.${BUILD}"
VIAddVersionKey /LANG=1049 "ProductName" "${PRODUCT}"
VIAddVersionKey /LANG=1049 "CompanyName" "${PUBLISHER}"
VIAddVersionKey /LANG=1049 "FileDescription" "Установка ${PRODUCT}"
VIAddVersionKey /LANG=1049 "FileVersion" "${VERSION}.${BUILD}"
VIAddVersionKey /LANG=1049 "ProductVersion" "${VERSION}+${BUILD}"
VIAddVersionKey /LANG=1049 "LegalCopyright" "${PUBLISHER}"

!define MUI_ICON "${ICON_FILE}"
!define MUI_UNICON "${ICON_FILE}"
!define MUI_ABORTWARNING
!define MUI_WELCOMEFINISHPAGE_BITMAP "${WELCOME_BITMAP}"

!define MUI_WELCOMEPAGE_TEXT "Программа установит ${PRODUCT} ${VERSION} для вашей учётной записи. Права администратора не нужны.$\r$\n$\r$\nЕсли ${PRODUCT} уже установлена, она обновится, а ваши настройки и переписка сохранятся.$\r$\n$\r$\nНажмите «Далее», чтобы продолжить."
!insertmacro MUI_PAGE_WELCOME
!define MUI_PAGE_HEADER_TEXT "Лицензии"
!define MUI_PAGE_HEADER_SUBTEXT "Условия, на которых распространяются ${PRODUCT} и её библиотеки."
!define MUI_LICENSEPAGE_TEXT_TOP "${PRODUCT} и библиотеки в её составе распространяются на этих условиях."
!define MUI_LICENSEPAGE_TEXT_BOTTOM "Это лицензии свободных программ: принимать их не нужно, чтобы пользоваться ${PRODUCT}."
!define MUI_LICENSEPAGE_BUTTON "$(^NextBtn)"
!insertmacro MUI_PAGE_LICENSE "${LICENCE_FILE}"
!define MUI_COMPONENTSPAGE_NODESC
!insertmacro MUI_PAGE_COMPONENTS
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!define MUI_FINISHPAGE_RUN "$INSTDIR\mirava.exe"
!define MUI_FINISHPAGE_RUN_TEXT "Запустить ${PRODUCT}"
!insertmacro MUI_PAGE_FINISH

!insertmacro MUI_UNPAGE_CONFIRM
!define MUI_COMPONENTSPAGE_TEXT_TOP "Настройки, профиль и переписка с ассистентом остаются на компьютере, если не отметить «Удалить и мои данные»."
!insertmacro MUI_UNPAGE_COMPONENTS
!insertmacro MUI_UNPAGE_INSTFILES

!insertmacro MUI_LANGUAGE "Russian"

; Closes a running Mirava started from $INSTDIR before its files are
; replaced or removed: asks its window to close as the user would, waits for
; the program to end, ends a program whose window has closed but that does
; not end, and otherwise asks the user to close it. A silent run that still
; finds it running stops with EXIT_STILL_RUNNING.
Var MiravaPid
Var ClosedMiravaPid
Var CloseMiravaWindows
!macro DEFINE_CLOSE_RUNNING_MIRAVA prefix
Function ${prefix}ProgramIsRunning
  ; A running program's file cannot be opened for writing.
  Push $0
  ClearErrors
  StrCpy $0 0
  ${If} ${FileExists} "$INSTDIR\mirava.exe"
    FileOpen $0 "$INSTDIR\mirava.exe" a
    ${If} ${Errors}
      StrCpy $0 1
    ${Else}
      FileClose $0
      StrCpy $0 0
    ${EndIf}
  ${EndIf}
  Exch $0
FunctionEnd

; Finds the top-level windows titled "Mirava" whose process runs this
; folder's mirava.exe (windows of other programs are left alone); sets
; MiravaPid to the process of the last one, or "" when there is none, and
; posts WM_CLOSE to each when CloseMiravaWindows is 1.
Function ${prefix}FindMiravaWindows
  Push $0
  Push $1
  Push $2
  Push $3
  StrCpy $MiravaPid ""
  StrCpy $0 0
  ${Do}
    System::Call 'user32::FindWindowExW(p 0, p r0, p 0, w "${PRODUCT}") p .r0'
    ${If} $0 P= 0
      ${Break}
    ${EndIf}
    System::Call 'user32::GetWindowThreadProcessId(p r0, *i .r1)'
    System::Call 'kernel32::OpenProcess(i ${PROCESS_QUERY_LIMITED_INFORMATION}, i 0, i r1) p .r2'
    ${If} $2 P<> 0
      System::Call 'kernel32::QueryFullProcessImageNameW(p r2, i 0, w .r3, *i ${NSIS_MAX_STRLEN})'
      System::Call 'kernel32::CloseHandle(p r2)'
      ${If} $3 == "$INSTDIR\mirava.exe"
        StrCpy $MiravaPid $1
        ${If} $CloseMiravaWindows == 1
          System::Call 'user32::PostMessageW(p r0, i ${WM_CLOSE}, p 0, p 0)'
        ${EndIf}
      ${EndIf}
    ${EndIf}
  ${Loop}
  Pop $3
  Pop $2
  Pop $1
  Pop $0
FunctionEnd

; Waits up to $0 tenths of a second for the program file to be free; leaves
; 0 in $0 when it is, 1 when it is still in use.
Function ${prefix}WaitForProgramEnd
  Push $1
  StrCpy $1 $0
  ${Do}
    Call ${prefix}ProgramIsRunning
    Pop $0
    ${If} $0 == 0
    ${OrIf} $1 <= 0
      ${Break}
    ${EndIf}
    Sleep 100
    IntOp $1 $1 - 1
  ${Loop}
  Pop $1
FunctionEnd

Function ${prefix}CloseRunningMirava
  Push $0
  Push $1
  ${Do}
    Call ${prefix}ProgramIsRunning
    Pop $0
    ${If} $0 == 0
      ${Break}
    ${EndIf}
    DetailPrint "Закрываем запущенную ${PRODUCT}…"
    StrCpy $CloseMiravaWindows 1
    Call ${prefix}FindMiravaWindows
    StrCpy $ClosedMiravaPid $MiravaPid
    ; Up to 30 seconds for it to save and end: it lets requests in flight
    ; finish, and a busy machine is slow.
    StrCpy $0 300
    Call ${prefix}WaitForProgramEnd
    ${If} $0 == 0
      ${Break}
    ${EndIf}
    ; Its window has closed, so its work is saved, yet the process has not
    ; ended: it is ended here, as Task Manager would.
    StrCpy $CloseMiravaWindows 0
    Call ${prefix}FindMiravaWindows
    ${If} $MiravaPid == ""
    ${AndIf} $ClosedMiravaPid != ""
      System::Call 'kernel32::OpenProcess(i ${PROCESS_TERMINATE}, i 0, i $ClosedMiravaPid) p .r1'
      ${If} $1 P<> 0
        System::Call 'kernel32::TerminateProcess(p r1, i 1)'
        System::Call 'kernel32::CloseHandle(p r1)'
      ${EndIf}
      StrCpy $0 100
      Call ${prefix}WaitForProgramEnd
      ${If} $0 == 0
        ${Break}
      ${EndIf}
    ${EndIf}
    MessageBox MB_RETRYCANCEL|MB_ICONEXCLAMATION "${PRODUCT} ещё работает. Закройте её и нажмите «Повтор»." /SD IDCANCEL IDRETRY retry
    SetErrorLevel ${EXIT_STILL_RUNNING}
    Quit
    retry:
  ${Loop}
  Pop $1
  Pop $0
FunctionEnd
!macroend
!insertmacro DEFINE_CLOSE_RUNNING_MIRAVA ""
!insertmacro DEFINE_CLOSE_RUNNING_MIRAVA "un."

Section "${PRODUCT}" SectionProgram
  SectionIn RO
  SetShellVarContext current
  Call CloseRunningMirava
  ; An installed version takes its own files away first, by its own list,
  ; keeping the user's data; what the user added to the folder stays.
  ${If} ${FileExists} "$INSTDIR\uninstall.exe"
    ExecWait '"$INSTDIR\uninstall.exe" /S /UPGRADE _?=$INSTDIR'
    Delete "$INSTDIR\uninstall.exe"
  ${EndIf}
  SetOutPath "$INSTDIR"
  File /r "${PACKAGE_DIR}\*"
  WriteUninstaller "$INSTDIR\uninstall.exe"
  CreateShortCut "$SMPROGRAMS\${PRODUCT}.lnk" "$INSTDIR\mirava.exe" "" "$INSTDIR\mirava.exe" 0

  WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayName" "${PRODUCT}"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "Publisher" "${PUBLISHER}"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\mirava.exe,0"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\uninstall.exe"'
  WriteRegStr HKCU "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\uninstall.exe" /S'
  WriteRegDWORD HKCU "${UNINSTALL_KEY}" "NoModify" 1
  WriteRegDWORD HKCU "${UNINSTALL_KEY}" "NoRepair" 1
  ${GetSize} "$INSTDIR" "/S=0K" $0 $1 $2
  IntFmt $0 "0x%08X" $0
  WriteRegDWORD HKCU "${UNINSTALL_KEY}" "EstimatedSize" "$0"
SectionEnd

Section /o "Ярлык на рабочем столе" SectionDesktop
  SetShellVarContext current
  CreateShortCut "$DESKTOP\${PRODUCT}.lnk" "$INSTDIR\mirava.exe" "" "$INSTDIR\mirava.exe" 0
SectionEnd

Function .onInit
  ${GetParameters} $R0
  ClearErrors
  ${GetOptions} $R0 "/FORCE" $R1
  ${IfNot} ${Errors}
    StrCpy $R9 "force"
  ${EndIf}
  ReadRegStr $R2 HKCU "${UNINSTALL_KEY}" "DisplayVersion"
  ${If} $R2 != ""
  ${AndIf} $R9 != "force"
    ${VersionCompare} "$R2" "${VERSION}" $R3
    ${If} $R3 == 1
      MessageBox MB_OK|MB_ICONSTOP "Уже установлена более новая версия ${PRODUCT} ($R2). Версия ${VERSION} не будет установлена поверх неё.$\r$\n$\r$\nЧтобы всё же установить эту версию, запустите установщик с ключом /FORCE." /SD IDOK
      SetErrorLevel ${EXIT_NEWER_INSTALLED}
      Quit
    ${EndIf}
  ${EndIf}
  ; A desktop shortcut is kept on upgrade, and made when asked for.
  SetShellVarContext current
  ClearErrors
  ${GetOptions} $R0 "/DESKTOP" $R1
  ${IfNot} ${Errors}
    SectionSetFlags ${SectionDesktop} ${SF_SELECTED}
  ${ElseIf} ${FileExists} "$DESKTOP\${PRODUCT}.lnk"
    SectionSetFlags ${SectionDesktop} ${SF_SELECTED}
  ${EndIf}
FunctionEnd

Section "un.${PRODUCT}" SectionUninstallProgram
  SectionIn RO
  SetShellVarContext current
  ; An upgrade has closed the program already and keeps the shortcuts.
  ${GetParameters} $R0
  ClearErrors
  ${GetOptions} $R0 "/UPGRADE" $R1
  ${If} ${Errors}
    Call un.CloseRunningMirava
  ${EndIf}
  !include "${UNINSTALL_LIST}"
  Delete "$INSTDIR\uninstall.exe"
  ; Only an empty folder goes: what the user put there stays.
  RMDir "$INSTDIR"
  Delete "$SMPROGRAMS\${PRODUCT}.lnk"
  Delete "$DESKTOP\${PRODUCT}.lnk"
  DeleteRegKey HKCU "${UNINSTALL_KEY}"
SectionEnd

Section /o "un.Удалить и мои данные" SectionUninstallData
  SetShellVarContext current
  ; The data folder Qt gives Mirava, and the key of its encrypted files.
  ${If} $APPDATA != ""
    RMDir /r "$APPDATA\${PRODUCT}"
  ${EndIf}
  System::Call 'advapi32::CredDeleteW(w "${CREDENTIAL_NAME}", i ${CRED_TYPE_GENERIC}, i 0) i'
SectionEnd

Function un.onInit
  ${GetParameters} $R0
  ClearErrors
  ${GetOptions} $R0 "/REMOVEDATA" $R1
  ${IfNot} ${Errors}
    SectionSetFlags ${SectionUninstallData} ${SF_SELECTED}
  ${EndIf}
FunctionEnd
