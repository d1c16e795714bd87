# core sources of ani/ (no Qt)
