#pragma once
#include <string_view>

namespace bridge {

// An http:// or https:// address with a host, made only of printable ASCII
// without spaces: nothing that an opener could take for an option, a second
// argument or a local file. Only such addresses are handed to openURL.
bool isWebLink(std::string_view url);

}  // namespace bridge
