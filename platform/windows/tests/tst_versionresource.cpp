// SPDX-FileCopyrightText: 2026 The Kormeth developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// This executable carries the game's version record; it reads it back as
// Windows shows it in a file's properties.
#include <gtest/gtest.h>
#include <string>
#include <vector>
#include <windows.h>

namespace {

// Loads the version resource of the running executable into a byte buffer and checks its fixed
// numbers, its language pair and its strings. VerQueryValueW hands out pointers into that buffer
// rather than copies, so the buffer has to outlive what the test reads through them. An empty
// buffer stands for a record that could not be read, and the test stops there before the first
// query.
std::vector<unsigned char> ownVersionInfo()
{
    wchar_t path[MAX_PATH];
    const DWORD length = GetModuleFileNameW(nullptr, path, MAX_PATH);
    // A path cut short is reported as the full buffer size, so MAX_PATH counts as a failure just
    // as 0 does.
    if (length == 0 || length == MAX_PATH) {
        return {};
    }
    DWORD ignored = 0;
    const DWORD size = GetFileVersionInfoSizeW(path, &ignored);
    std::vector<unsigned char> info(size);
    if (size == 0 || !GetFileVersionInfoW(path, 0, size, info.data())) {
        return {};
    }
    return info;
}

std::wstring stringValue(std::vector<unsigned char>& info, const wchar_t* name)
{
    void* value = nullptr;
    UINT length = 0;
    // The hex digits are language 0804 and code page 04b0, which is the 1200 the test expects in
    // the translation entry.
    const std::wstring key = std::wstring(L"\\StringFileInfo\\080404b0\\") + name;
    if (!VerQueryValueW(info.data(), key.c_str(), &value, &length) || length == 0) {
        return {};
    }
    return static_cast<const wchar_t*>(value);
}

TEST(VersionResource, ReadsBackAsWindowsShowsIt)
{
    std::vector<unsigned char> info = ownVersionInfo();
    ASSERT_FALSE(info.empty()) << "no version record in this executable";

    void* value = nullptr;
    UINT length = 0;
    ASSERT_TRUE(VerQueryValueW(info.data(), L"\\", &value, &length));
    ASSERT_EQ(length, sizeof(VS_FIXEDFILEINFO));
    const auto* fixed = static_cast<const VS_FIXEDFILEINFO*>(value);
    EXPECT_EQ(fixed->dwSignature, 0xFEEF04BDU);
    EXPECT_EQ(fixed->dwFileVersionMS, MAKELONG(0, 1)); // 1.0
    EXPECT_EQ(fixed->dwFileVersionLS, 0U);             // .0.0
    EXPECT_EQ(fixed->dwProductVersionMS, MAKELONG(0, 1));
    EXPECT_EQ(fixed->dwProductVersionLS, 0U);

    ASSERT_TRUE(VerQueryValueW(info.data(), L"\\VarFileInfo\\Translation", &value, &length));
    // Four bytes are one language and code page pair; a second translation would make it 8.
    ASSERT_EQ(length, 4U);
    const auto* translation = static_cast<const WORD*>(value);
    EXPECT_EQ(translation[0], 0x0804); // Chinese (PRC)
    EXPECT_EQ(translation[1], 1200);   // Unicode

    const std::string text = KORMETH_VERSION_TEXT;
    const std::wstring version(text.begin(), text.end());
    EXPECT_EQ(stringValue(info, L"FileVersion"), version);
    EXPECT_EQ(stringValue(info, L"ProductVersion"), version);
    EXPECT_EQ(stringValue(info, L"ProductName"), L"Kormeth");
}

} // namespace
