#pragma once

#include <QString>

namespace gv {

struct Paths;

// The values of this installation that the main window needs, from "deployment.ini". Empty
// values give a clear message where they are needed.
struct Deployment
{
    QString supportPhone;
    QString supportEmail;
    QString remoteToolUrl;    // https address of the remote-access program
    QString remoteToolSha256; // its expected checksum, hex
    QString remoteWebPage;    // page of the second remote-access tool
    QString instructionUrl;   // the online instruction on remote access
    QString manualUrl;        // the online manual; empty: the local manual opens at once
    QString obsoletePrintingHouse;

    static Deployment load(const Paths& paths);
};

} // namespace gv
