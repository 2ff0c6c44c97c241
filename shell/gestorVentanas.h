#pragma once

#include "shell/catalogoImpresos.h"

#include <QPoint>
#include <QSize>
#include <QString>

#include <functional>
#include <memory>

class QMdiArea;
class QMdiSubWindow;
class QWidget;

// What the maintenance list is opened with: its list type, the impreso sub-type (empty when the
// list has none) and the list window's caption.
struct PeticionLista
{
    QString tipoLista;
    QString tipoImpreso;
    QString titulo;

    // The request for the list of stored impresos that the catalogue names.
    static PeticionLista de(const catalogoImpresos::Lista& lista)
    {
        return {lista.tipoLista, lista.tipoImpreso, lista.titulo};
    }

    friend bool operator==(const PeticionLista&, const PeticionLista&) = default;
};

// Owns the way child windows enter the main window's client area: one instance per window name
// (its objectName), centred in the client area when it is shown, deleted when it closes; and the
// opener of the maintenance list, which the lists install.
class GestorVentanas
{
public:
    using AbridorLista = std::function<void(const PeticionLista&)>;
    using Fabrica = std::function<std::unique_ptr<QWidget>()>;

    explicit GestorVentanas(QMdiArea& area);
    ~GestorVentanas();
    GestorVentanas(const GestorVentanas&) = delete;
    GestorVentanas& operator=(const GestorVentanas&) = delete;

    QMdiArea& area() const { return m_area; }

    // The open child window named nombre, or nullptr.
    QWidget* buscar(const QString& nombre) const;
    // Shows ventana as a child window centred in the client area; it is deleted when it closes.
    QMdiSubWindow* mostrar(std::unique_ptr<QWidget> ventana);
    // Brings the open window named nombre to the front unchanged, or shows the one crear makes
    // under that name.
    QWidget* abrirOActivar(const QString& nombre, const Fabrica& crear);
    template<typename Ventana> Ventana* abrirOActivar(const QString& nombre)
    {
        return static_cast<Ventana*>(abrirOActivar(nombre, [] { return std::make_unique<Ventana>(); }));
    }
    // Closes the child windows one after the other, each running its own closing check; false as
    // soon as one refuses (the windows after it are not asked).
    bool cerrarTodas();

    // Moves a child window (or its sub-window frame) to the centre of the client area.
    void centrar(QWidget* ventana) const;
    // left = (client width - own width) / 2, top = (client height - own height) / 2.
    static QPoint posicionCentrada(const QSize& cliente, const QSize& propia);

    void establecerAbridorListas(AbridorLista abridor);
    bool hayAbridorListas() const { return static_cast<bool>(m_abridorListas); }
    // Hands the request to the installed opener; false when none is installed yet.
    bool abrirLista(const PeticionLista& peticion) const;

private:
    QMdiSubWindow* subventana(const QString& nombre) const;

    QMdiArea& m_area;
    AbridorLista m_abridorListas;
};
