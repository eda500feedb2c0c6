#pragma once

#include <QStringList>

// One function per subcommand; each takes the arguments after the command's name and returns the exit status.
// Failures are thrown (ELWException and the usage error) and turned into a message by main.

int CmdInfo(const QStringList& args);
int CmdList(const QStringList& args);
int CmdShow(const QStringList& args);
int CmdSearch(const QStringList& args);

int CmdAdd(const QStringList& args);
int CmdEdit(const QStringList& args);
int CmdMkdir(const QStringList& args);
int CmdRemove(const QStringList& args);
int CmdMove(const QStringList& args);

int CmdCreate(const QStringList& args);
int CmdPasswd(const QStringList& args);
int CmdGenerate(const QStringList& args);
int CmdKeyFile(const QStringList& args);

int CmdExport(const QStringList& args);
int CmdImport(const QStringList& args);
