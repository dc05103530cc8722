/*
 * The constructor runs the whole set-up in a fixed order: temporary folder, configuration files, a
 * forked cupsd, then one lpadmin call per queue. A step that reports failure ends it early with
 * the reason in why_ and ready_ still false, so callers ask ready() before they use socket(). The
 * destructor ends the child and removes the folder, also after a set-up that stopped halfway, so
 * the object has to outlive the programs that use its socket.
 */
#pragma once

// A CUPS scheduler of the benchmark's own: its own configuration folder and
// socket, holding a given number of cups-pdf queues, so that a start-up can be
// measured beside many queues without flooding the system's scheduler (which
// other runs share). The programs started with CUPS_SERVER set to socket()
// see only these queues. Needs cupsd, lpadmin and the cups-pdf driver, and
// the rights to run a scheduler; ready() says whether it runs.

#include <signal.h>
#include <stdlib.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>
#include <thread>

namespace bench {

class PrivateCups {
  public:
    explicit PrivateCups(int queues) {
        const char* ppd = "/usr/share/ppd/cups-pdf/CUPS-PDF_opt.ppd";
        if (!std::filesystem::exists(ppd) || !std::filesystem::exists("/usr/sbin/cupsd")) {
            why_ = "cupsd or the cups-pdf driver is not installed";
            return;
        }
        // mkdtemp replaces the X's in place, hence a writable array rather than a pointer to a
        // literal.
        char pattern[] = "/tmp/vorelandix-cups-XXXXXX";
        if (!mkdtemp(pattern)) {
            why_ = "no folder for the scheduler";
            return;
        }
        folder_ = pattern;
        // mkdtemp creates the folder with mode 0700; 0755 lets processes under other accounts
        // enter it too.
        std::filesystem::permissions(
            folder_, std::filesystem::perms::owner_all | std::filesystem::perms::group_read |
                         std::filesystem::perms::group_exec | std::filesystem::perms::others_read |
                         std::filesystem::perms::others_exec);
        for (const char* sub : {"spool", "cache", "state", "log", "tmp", "ppd"})
            std::filesystem::create_directory(folder_ / sub);
        // Set before the three steps that read it: the Listen line, the probe in accepts() and the
        // CUPS_SERVER of admin().
        socket_ = (folder_ / "cups.sock").string();
        writeConfiguration();
        if (!start()) return;
        for (int i = 1; i <= queues; ++i) {
            const std::string name = "Bench" + std::to_string(i);
            // The place of -E matters: after -p it enables the queue and lets it accept jobs,
            // before -p it would ask for encryption.
            if (!admin("-p " + name + " -E -v cups-pdf:/ -P " + ppd + " -D 'Bench " +
                       std::to_string(i) + "'")) {
                why_ = "lpadmin could not make the queue " + name;
                return;
            }
        }
        // Numbering starts at 1, so Bench1 exists whenever queues is above 0; with none there is
        // nothing to make the default.
        if (queues > 0 && !admin("-d Bench1")) {
            why_ = "lpadmin could not set the default queue";
            return;
        }
        ready_ = true;
    }

    ~PrivateCups() {
        // pid_ is 0 when no child is left to end and -1 after a failed fork; kill() would take
        // these as the own process group and as every process it may signal.
        if (pid_ > 0) {
            kill(pid_, SIGTERM);
            int status = 0;
            // Waiting reaps the child and keeps the folder in place until the scheduler has
            // stopped using it.
            waitpid(pid_, &status, 0);
        }
        std::error_code ec;
        if (!folder_.empty()) std::filesystem::remove_all(folder_, ec);
    }
    PrivateCups(const PrivateCups&) = delete;
    PrivateCups& operator=(const PrivateCups&) = delete;

    bool ready() const { return ready_; }
    const std::string& why() const { return why_; }
    const std::string& socket() const { return socket_; }

  private:
    // Both streams are closed when the function returns, so the files are complete before start()
    // forks.
    void writeConfiguration() {
        const std::string root = folder_.string();
        std::ofstream files(folder_ / "cups-files.conf");
        files << "ServerRoot " << root << "\nRequestRoot " << root << "/spool\nCacheDir " << root
              << "/cache\nStateDir " << root << "/state\nTempDir " << root << "/tmp\nErrorLog "
              << root << "/log/error_log\nAccessLog " << root << "/log/access_log\nPageLog " << root
              << "/log/page_log\nSystemGroup root\n";
        std::ofstream conf(folder_ / "cupsd.conf");
        conf << "LogLevel warn\nListen " << socket_
             << "\nBrowsing No\nWebInterface No\nDefaultAuthType None\n"
                "<Location />\n  Order allow,deny\n  Allow all\n</Location>\n"
                "<Policy default>\n  <Limit All>\n    Order deny,allow\n  </Limit>\n</Policy>\n";
    }

    bool start() {
        const std::string conf = (folder_ / "cupsd.conf").string();
        const std::string files = (folder_ / "cups-files.conf").string();
        pid_ = fork();
        if (pid_ == 0) {
            std::freopen("/dev/null", "w", stdout);
            std::freopen("/dev/null", "w", stderr);
            // With -f cupsd stays in the foreground, so pid_ remains the scheduler's own; a daemon
            // would detach and look like a child that had ended.
            execl("/usr/sbin/cupsd", "cupsd", "-f", "-c", conf.c_str(), "-s", files.c_str(),
                  static_cast<char*>(nullptr));
            // Reached only when execl failed. _exit skips the exit handlers and the stdio buffers
            // copied from the parent, which exit() would run and flush a second time.
            _exit(127);
        }
        if (pid_ < 0) {
            why_ = "cupsd could not be started";
            return false;
        }
        // 100 tries with pauses of 100 ms: about ten seconds at most.
        for (int i = 0; i < 100; ++i) {
            if (accepts()) return true;
            int status = 0;
            if (waitpid(pid_, &status, WNOHANG) == pid_) {
                // The child is already reaped and its number may be given to another process, so
                // the destructor must not signal it.
                pid_ = 0;
                why_ = "cupsd ended at once (not allowed to run a scheduler?)";
                return false;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        }
        why_ = "cupsd did not listen on its socket";
        return false;
    }

    bool accepts() const {
        // The :: is needed because the member socket() hides the system call.
        const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
        if (fd < 0) return false;
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        // One byte less than the array, which was zeroed above, keeps the path terminated.
        std::strncpy(address.sun_path, socket_.c_str(), sizeof address.sun_path - 1);
        const bool connected =
            connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
        close(fd);
        return connected;
    }

    bool admin(const std::string& arguments) const {
        // The text passes through a shell, so arguments with spaces must bring their own quotes,
        // as the -D text does.
        const std::string command =
            "CUPS_SERVER='" + socket_ + "' lpadmin " + arguments + " >/dev/null 2>&1";
        return std::system(command.c_str()) == 0;
    }

    std::filesystem::path folder_;
    std::string socket_;
    std::string why_;
    pid_t pid_ = 0;
    bool ready_ = false;
};

}  // namespace bench
