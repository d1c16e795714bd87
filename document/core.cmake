# core sources of document/ (no Qt)
