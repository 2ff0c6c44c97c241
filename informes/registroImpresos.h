#pragma once

#include <QHash>
#include <QList>
#include <QString>

// What the report of each impreso code reads: the print table whose rows the report itself shows,
// and its sub-reports, each with the statement of the rows it prints. The impreso catalogue fills
// the session's at start-up; the print order (modInformes) reads it. The tables and statements come from
// the program itself, never from what a user typed.
namespace registroImpresos {

// A sub-report of a report code and the statement of the rows it prints.
struct Subinforme
{
    QString nombre;
    QString sql;
};

struct DatosDeInforme
{
    QString tablaPrincipal;
    QList<Subinforme> subinformes;
};

} // namespace registroImpresos

// What the reports of one session read, by impreso code; the session holds it
// (sesion.parte<RegistroImpresos>()).
class RegistroImpresos
{
public:
    // Registers what the report code codigo ("A2", "B1", …) reads, replacing what it read before.
    void registrar(const QString& codigo, registroImpresos::DatosDeInforme datos);
    // What codigo (compared exactly) reads, or nullptr when no one registered it.
    const registroImpresos::DatosDeInforme* buscar(const QString& codigo) const;

private:
    QHash<QString, registroImpresos::DatosDeInforme> m_datos;
};
