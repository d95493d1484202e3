/*
 * For root, check's result comes back as a forked child's exit status, so only its low eight bits
 * survive.
 */
#include "as_nobody.h"

#include <sys/wait.h>
#include <unistd.h>

namespace as_nobody {

int run(const std::function<int()>& check) {
    constexpr uid_t kNobody = 65534;
    if (::geteuid() != 0) return check();
    const pid_t child = ::fork();
    if (child < 0) return kChildFailed;
    if (child == 0) {
        // Group first: once setuid has given up root, setgid would be refused.
        if (::setgid(kNobody) != 0 || ::setuid(kNobody) != 0) ::_exit(kCouldNotBecomeNobody);
        ::_exit(check());
    }
    int status = 0;
    if (::waitpid(child, &status, 0) != child || !WIFEXITED(status)) return kChildFailed;
    return WEXITSTATUS(status);
}

}  // namespace as_nobody
