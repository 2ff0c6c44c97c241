#pragma once

#include "tests/support/entornoPrograma.h"

#include <QObject>

#include <functional>
#include <memory>

namespace testsupport {

// A window suite whose every case runs in a program of its own, made from the suite's options
// with its main window built. Its init() makes the program (then prepararCaso), its cleanup()
// (after terminarCaso) ends it and fails the case when a window's save left a transaction open on
// the program's connection. A suite derives from it and declares neither.
class SuiteConPrograma : public QObject
{
    Q_OBJECT

public:
    explicit SuiteConPrograma(std::function<OpcionesEntorno()> opciones);
    ~SuiteConPrograma() override;

protected:
    // What a suite adds to each case's program once it runs (wiring, seed rows); nothing by default.
    virtual void prepararCaso() { }
    // What a suite puts back at the end of each case while its program still runs; nothing by default.
    virtual void terminarCaso() { }

    std::unique_ptr<EntornoPrograma> m_entorno;

private slots:
    void init();
    void cleanup();

private:
    std::function<OpcionesEntorno()> m_opciones;
};

} // namespace testsupport
