# core sources of dialogs/ (no Qt)
