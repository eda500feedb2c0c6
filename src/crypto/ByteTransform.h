#pragma once

#include <QByteArray>
#include <functional>

class QIODevice;

// Runs a stream routine (source, target) over byte arrays: the input is read through a buffer device without
// being copied, the output collects in a byte array reserved to the expected size. When the routine throws, the
// partial output is wiped before the exception goes on.
QByteArray TransformBytes(const QByteArray& input, qsizetype expectedSize,
                          const std::function<void(QIODevice& source, QIODevice& target)>& transform);
