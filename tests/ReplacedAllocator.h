#pragma once

// Replaces the global allocator of a test binary with the test's own
// TestAllocate and TestFree (nullptr from TestAllocate is a failed
// allocation). Include it in one source file of the binary only.

#include <cstddef>
#include <new>

// The replaced allocator pairs malloc with free throughout.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

void* TestAllocate(std::size_t nSize);
void TestFree(void* p);

void* operator new(std::size_t nSize)
{
    if (void* p = TestAllocate(nSize))
        return p;
    throw std::bad_alloc();
}

void* operator new(std::size_t nSize, const std::nothrow_t&) noexcept
{
    return TestAllocate(nSize);
}

void operator delete(void* p) noexcept
{
    TestFree(p);
}

void operator delete(void* p, std::size_t) noexcept
{
    TestFree(p);
}

void operator delete(void* p, const std::nothrow_t&) noexcept
{
    TestFree(p);
}
