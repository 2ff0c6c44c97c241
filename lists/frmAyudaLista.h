#pragma once

#include "base/tipoLista.h"

#include <QList>
#include <QString>
#include <QWidget>

#include <optional>

class QLabel;
class QPushButton;

// The help pane of a list window: what the list shows and what its buttons do, in words that
// depend on the list type, then the export tool bar and the search bar. Its texts are set once,
// when it loads; an open pane shown again keeps them.
class PanelAyudaLista : public QWidget
{
    Q_OBJECT

public:
    ~PanelAyudaLista() override;

    // The list type of the list window that opened the pane.
    ::TipoLista TipoLista = ::TipoLista::Proyectos;

    void Form_Load();

    // lbl_Mensaje_1 to lbl_Mensaje_n, lbl_Botonera_0 to lbl_Botonera_3.
    QList<QLabel*> lbl_Mensaje;
    QList<QLabel*> lbl_Botonera;
    QLabel* lbl_Titulo_1 = nullptr;
    QLabel* lbl_BotoneraOperacionesAdicionales = nullptr;
    QLabel* lbl_Titulo_2 = nullptr;
    QLabel* lbl_Buscar_1 = nullptr;
    QLabel* lbl_Buscar_2 = nullptr;
    QList<QLabel*> img_Ayuda;
    QList<QLabel*> img_Botonera;
    QPushButton* cmd_Cerrar = nullptr;

protected:
    PanelAyudaLista(const QString& nombre, int parrafos, QWidget* parent);

    // The words of a group of list types, and whether it is the group of the stored impresos.
    struct Textos
    {
        QStringList parrafos;
        QStringList botones;
    };
    virtual std::optional<Textos> textosDe(::TipoLista tipoLista) const = 0;

    // Opens the pane of that name for the list window desde, or brings the open one forward.
    template<typename Panel> static Panel* abrirPanel(QWidget* desde, const QString& nombre, ::TipoLista tipoLista);

private:
    void construirVentana(int parrafos);
    void cargarTextos();
    void cmd_Cerrar_Click();

    QString m_nombre;
};

// The help pane of the maintenance list.
class frmAyudaBuscar : public PanelAyudaLista
{
    Q_OBJECT

public:
    explicit frmAyudaBuscar(QWidget* parent = nullptr);
    static frmAyudaBuscar* abrir(QWidget* desde, ::TipoLista tipoLista);

protected:
    std::optional<Textos> textosDe(::TipoLista tipoLista) const override;
};

// The help pane of the pick list.
class frmAyudaBuscarSeleccionar : public PanelAyudaLista
{
    Q_OBJECT

public:
    explicit frmAyudaBuscarSeleccionar(QWidget* parent = nullptr);
    static frmAyudaBuscarSeleccionar* abrir(QWidget* desde, ::TipoLista tipoLista);

protected:
    std::optional<Textos> textosDe(::TipoLista tipoLista) const override;
};
