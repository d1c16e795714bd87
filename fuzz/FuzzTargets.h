#pragma once

// Each reader's fuzz property, callable from the fuzzer and from the
// regression test that replays the inputs kept under tests/.

#include <cstddef>
#include <cstdint>

void FuzzVx(const uint8_t* pData, size_t nSize);
void FuzzCursorIcon(const uint8_t* pData, size_t nSize);
void FuzzAni(const uint8_t* pData, size_t nSize);
void FuzzSettings(const uint8_t* pData, size_t nSize);
void FuzzMetaFile(const uint8_t* pData, size_t nSize);
void FuzzConvert(const uint8_t* pData, size_t nSize);
void FuzzXCursor(const uint8_t* pData, size_t nSize);
