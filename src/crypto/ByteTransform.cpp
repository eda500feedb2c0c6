/*
 * Adapts a stream routine to byte arrays by reading the input through one buffer device and
 * collecting the output through another.
 */
#include "crypto/ByteTransform.h"

#include "crypto/Wiping.h"
#include <QBuffer>

QByteArray TransformBytes(const QByteArray& input, qsizetype expectedSize,
                          const std::function<void(QIODevice& source, QIODevice& target)>& transform)
{
    QBuffer source;
    source.setData(input);
    source.open(QIODevice::ReadOnly);
    QByteArray output;
    output.reserve(expectedSize);
    QBuffer target(&output);
    target.open(QIODevice::WriteOnly);
    try {
        transform(source, target);
    } catch (...) {
        target.close();
        WipeBytes(output);
        throw;
    }
    target.close();
    return output;
}
