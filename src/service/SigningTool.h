#pragma once

namespace gv {

struct AppState;
struct Deployment;

// "Установить" of the signing-tool instruction: downloads the signing utility over HTTPS under a
// temporary name, checks its SHA-256, puts it in place as "sealkit.exe" and starts it. True when
// started; every failure is reported and nothing is run.
bool installSigningTool(AppState& app, const Deployment& deployment);

} // namespace gv
