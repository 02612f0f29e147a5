#pragma once

class QWidget;

namespace gv {

struct AppState;

// "Подписать файл...": asks for the file, the PKCS#12 key and its password, and writes the detached
// signature beside the file as "<file>.sig". False when nothing was signed.
bool signFileInteractively(AppState& app, QWidget* parent);

} // namespace gv
