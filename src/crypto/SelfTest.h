#pragma once

// Known-answer checks of AES (both framings' block operation) and SHA-1: cheap enough for every start, and they
// catch a broken or mislinked crypto library before any database is touched. Returns false on any mismatch.
bool CryptoSelfTest();
