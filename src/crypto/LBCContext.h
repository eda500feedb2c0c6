#pragma once

#include <QtGlobal>

// The small Feistel block cipher inside the LMD digest: 16-byte blocks, a 16-byte key, 4..16 rounds.
struct TLBCContext
{
    bool Decrypt = false;
    int Rounds = 8;
    quint32 SubKeys[32] = {}; // sixteen subkeys of two words each: subkey r is (SubKeys[2r], SubKeys[2r+1])
};

struct TLBCBlock
{
    quint8 Bytes[16] = {};
};

// Expands a 16-byte key (four little-endian words) into the subkeys; rounds is clamped to 4..16. A context for
// decryption holds the first `rounds` subkeys in reverse order.
void LbcSetup(TLBCContext& context, const quint8 key[16], int rounds, bool decrypt);

// Runs one block through the cipher in place, in the direction the context was set up for.
void LbcEncryptBlock(const TLBCContext& context, TLBCBlock& block);

// Clears a context's subkeys.
void LbcWipe(TLBCContext& context);
