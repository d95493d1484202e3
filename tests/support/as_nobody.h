#pragma once
#include <functional>

// Runs check as an ordinary user would: in this process when it is not root,
// else in a child that became nobody (uid and gid 65534), since root reads
// every file whatever its mode. Returns check's result, kCouldNotBecomeNobody,
// or kChildFailed when the child did not exit normally.
namespace as_nobody {

inline constexpr int kCouldNotBecomeNobody = 3;
inline constexpr int kChildFailed = 4;

// check's result must fit an exit status (0 to 2 leave the codes above free).
int run(const std::function<int()>& check);

}  // namespace as_nobody
