/*
 * Hands out the two outside addresses as string literals; a build that defines either macro
 * replaces that address.
 */
#include "shell/links.h"

#ifndef VERDANELL_STORE_URL
#define VERDANELL_STORE_URL "https://play.google.com/store/apps/details?id=org.verdanell.app"
#endif
#ifndef VERDANELL_SUPPORT_URL
#define VERDANELL_SUPPORT_URL "https://verdanell.org/support"
#endif

namespace links {

const char* storePage() { return VERDANELL_STORE_URL; }
const char* supportPage() { return VERDANELL_SUPPORT_URL; }

}  // namespace links
