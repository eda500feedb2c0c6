/*
 * Overwrites memory and devices that held secrets with a random filler made once per process,
 * instead of zeros. WipingFiller creates the filler on first use, and WipeMemory lays it over a
 * region again and again. The byte-array, text, resize and reserve helpers all end in WipeMemory,
 * and they write only into a buffer that no other object shares. On Linux, WipeTouchedMemory asks
 * mincore which pages of a large region are resident and wipes only those. WipeDevice writes the
 * filler over a QBuffer's bytes or a seekable writable device's content.
 */
#include "crypto/Wiping.h"

#include <QBuffer>
#include <QIODevice>
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <openssl/rand.h>
#include <stdexcept>
#include <vector>

#if defined(__linux__)
#include <sys/mman.h>
#include <unistd.h>
#endif

namespace {

// A region longer than this gets the same filler again, e.g. 10000 bytes are covered as 4097 +
// 4097 + 1806.
constexpr qsizetype kFillerSize = 4097;

// Keeps the compiler from dropping stores to memory that is about to be freed.
inline void memoryBarrier(void* data)
{
    __asm__ __volatile__("" : : "r"(data) : "memory");
}

} // namespace

const QByteArray& WipingFiller()
{
    // A local static starts up once, even across threads; if RAND_bytes fails, the exception
    // leaves it unset, so the next call tries again.
    static const QByteArray filler = [] {
        QByteArray bytes(kFillerSize, Qt::Uninitialized);
        if (RAND_bytes(reinterpret_cast<unsigned char*>(bytes.data()), int(bytes.size())) != 1)
            throw std::runtime_error("secure random source failed");
        return bytes;
    }();
    return filler;
}

void WipeMemory(void* data, std::size_t size)
{
    // Returns before the filler is built, so an empty wipe never touches the random source.
    if (data == nullptr || size == 0)
        return;
    const QByteArray& filler = WipingFiller();
    auto* out = static_cast<unsigned char*>(data);
    std::size_t done = 0;
    while (done < size) {
        const std::size_t n = std::min<std::size_t>(size - done, std::size_t(filler.size()));
        std::memcpy(out + done, filler.constData(), n);
        done += n;
    }
    memoryBarrier(data);
}

void ResizeWiping(QByteArray& bytes, qsizetype keep, qsizetype size)
{
    QByteArray other(size, Qt::Uninitialized);
    // Copies the smallest of the three counts, e.g. keep 10, size 6, 8 bytes held: 6 bytes are
    // copied.
    std::memcpy(other.data(), bytes.constData(), std::size_t(std::min({keep, size, bytes.size()})));
    WipeBytes(bytes);
    bytes.swap(other);
}

void ReserveWiping(QByteArray& bytes, qsizetype capacity)
{
    // Enough room already: nothing moves, so no copy is left to wipe.
    if (capacity <= bytes.capacity())
        return;
    QByteArray larger;
    larger.reserve(capacity);
    // The content is copied before the old buffer is wiped; the other order would move filler.
    larger.append(bytes);
    WipeBytes(bytes);
    bytes = std::move(larger);
}

void WipeTouchedMemory(void* data, std::size_t size)
{
#if defined(__linux__)
    const std::uintptr_t page = std::uintptr_t(sysconf(_SC_PAGESIZE));
    const auto begin = reinterpret_cast<std::uintptr_t>(data);
    const std::uintptr_t end = begin + size;
    // Rounds down to the page start; the mask works because page sizes are powers of two.
    const std::uintptr_t first = begin & ~(page - 1);
    // E.g. 4096-byte pages, begin 0x1010, size 20000: first 0x1000, end-first 20016, which gives 5
    // pages.
    const std::size_t pages = std::size_t((end - first + page - 1) / page);
    std::vector<unsigned char> resident(pages);
    // Regions of four pages or less, and any failed mincore, fall through to a full wipe.
    if (data != nullptr && size > 4 * page &&
        mincore(reinterpret_cast<void*>(first), end - first, resident.data()) == 0) {
        // A page not in memory was never written (or is swapped out, where wiping it here would change nothing).
        for (std::size_t k = 0; k < pages; ++k) {
            if ((resident[k] & 1) == 0)
                continue;
            // Clamps the first and last page to the region, so bytes outside it are not written.
            const std::uintptr_t from = std::max(begin, first + k * page);
            const std::uintptr_t to = std::min(end, first + (k + 1) * page);
            WipeMemory(reinterpret_cast<void*>(from), std::size_t(to - from));
        }
        return;
    }
#endif
    WipeMemory(data, size);
}

void WipeBytes(QByteArray& bytes)
{
    if (bytes.isDetached())
        WipeMemory(bytes.data(), std::size_t(bytes.size()));
    bytes.clear();
}

void WipeString(QString& text)
{
    if (text.isDetached())
        WipeMemory(text.data(), std::size_t(text.size()) * sizeof(QChar));
    text.clear();
}

void WipeDevice(QIODevice& device)
{
    if (auto* buffer = qobject_cast<QBuffer*>(&device)) {
        QByteArray& bytes = buffer->buffer();
        if (bytes.isDetached())
            WipeMemory(bytes.data(), std::size_t(bytes.size()));
        // A QBuffer is wiped in place; its size stays as it was.
        buffer->seek(0);
        return;
    }
    if (device.isSequential() || !device.isWritable() || !device.seek(0))
        return;
    const QByteArray& filler = WipingFiller();
    qint64 remaining = device.size();
    while (remaining > 0) {
        const qint64 n = std::min<qint64>(remaining, filler.size());
        // A short write stops the loop, and the rest of the content keeps its old bytes.
        if (device.write(filler.constData(), n) != n)
            break;
        remaining -= n;
    }
    device.seek(0);
}
