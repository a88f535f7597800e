#pragma once
// Settings fixed when the game is built. The defaults below can be replaced at build time
// with compile definitions of the same name, e.g.
//   cmake -DCMAKE_CXX_FLAGS='-DSUMVALE_FEEDBACK_ADDRESS=\"hello@example.org\"'
// The game scene copies them into the popups and the platform info.

#ifndef SUMVALE_FEEDBACK_ADDRESS
#define SUMVALE_FEEDBACK_ADDRESS "feedback@sumvale.example"
#endif
#ifndef SUMVALE_ANDROID_STORE_LINK
#define SUMVALE_ANDROID_STORE_LINK "https://play.google.com/store"
#endif
#ifndef SUMVALE_IOS_STORE_LINK
#define SUMVALE_IOS_STORE_LINK "https://www.apple.com/app-store/"
#endif
#ifndef SUMVALE_PRODUCT_NAME
#define SUMVALE_PRODUCT_NAME "Sumvale"
#endif

namespace BuildSettings {

// Where the feedback mail goes.
inline constexpr const char* kFeedbackAddress = SUMVALE_FEEDBACK_ADDRESS;
// The game's page in each app store, opened by the rate button. Until the game has
// pages of its own these are the stores' front pages.
inline constexpr const char* kAndroidStoreLink = SUMVALE_ANDROID_STORE_LINK;
inline constexpr const char* kIosStoreLink = SUMVALE_IOS_STORE_LINK;
// The name the platform reports for the app; the feedback mail's subject carries it.
inline constexpr const char* kProductName = SUMVALE_PRODUCT_NAME;

}  // namespace BuildSettings
