# The dialog framework and the program's settings dialogs.
list(APPEND POMREL_FRAMEWORK_UI_SOURCES
    framework/ui/DataExchange.cpp
    framework/ui/DataExchange.h
    framework/ui/Dialog.cpp
    framework/ui/Dialog.h
    framework/ui/DialogControls.cpp
    framework/ui/DialogControls.h
    framework/ui/DialogTemplate.h
    framework/ui/Edit.cpp
    framework/ui/Edit.h
    framework/ui/ScrollBar.cpp
    framework/ui/ScrollBar.h
    framework/ui/SpinField.h
)
list(APPEND POMREL_PROGRAM_SOURCES
    dialogs/AboutDialog.cpp
    dialogs/AboutDialog.h
    dialogs/BaseDialog.cpp
    dialogs/BaseDialog.h
    dialogs/DefaultsDialog.cpp
    dialogs/DefaultsDialog.h
    dialogs/DialogTemplates.cpp
    dialogs/DialogTemplates.h
    dialogs/EditorSettingsDialog.cpp
    dialogs/EditorSettingsDialog.h
    dialogs/PictureDialog.cpp
    dialogs/PictureDialog.h
    dialogs/SpinFields.h
)
