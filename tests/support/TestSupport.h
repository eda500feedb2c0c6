#pragma once

#include <QByteArray>
#include <QString>

#include <csignal>
#include <sys/resource.h>

// Helpers shared by the test programs.
namespace testsupport {

// Path of a fixture below tests/data.
inline QString dataPath(const QString& name)
{
    return QStringLiteral(LOCKWELL_TEST_DATA_DIR "/") + name;
}

// While it lives, files this process writes cannot grow past `bytes`: a write beyond fails with EFBIG, as a full
// disk would fail it, whoever runs the test (the superuser included).
class FileSizeLimit
{
public:
    explicit FileSizeLimit(rlim_t bytes)
    {
        getrlimit(RLIMIT_FSIZE, &FOld);
        FOldHandler = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit = FOld;
        limit.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~FileSizeLimit()
    {
        setrlimit(RLIMIT_FSIZE, &FOld);
        std::signal(SIGXFSZ, FOldHandler);
    }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

private:
    rlimit FOld{};
    void (*FOldHandler)(int) = nullptr;
};

} // namespace testsupport
