#pragma once

// The maker's web pages, opened from the Help menu and the About box.
inline constexpr const char* HomePageAddress = "https://www.lockwell.example/";
inline constexpr const char* OnlineSupportAddress = "https://www.lockwell.example/support";
