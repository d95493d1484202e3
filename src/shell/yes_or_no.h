#pragma once
#include <string>

#include "engine/label.h"
#include "engine/layer.h"
#include "shell/menu_window.h"
#include "shell/popup_type.h"
#include "text/text_id.h"

// Every modal question and notice of the game, one instance reused: the
// type (a PopupType) chooses the message, the size, the buttons and what
// they do. The owner shows it (createYesNoPopup) and takes it down.
class YesOrNo : public MenuWindow {
public:
    static engine::Ref<YesOrNo> create(WindowOwner* owner, int type);
    YesOrNo(WindowOwner* owner, int type) : MenuWindow(owner), type_(type) {}

    // Builds the dialog of the current type for the current screen: the
    // type's kind gives the frame, the font, the picture and the builder.
    bool init() override;
    const char* getClassName() const override { return "YesOrNo"; }

    virtual int getType() { return type_; }
    virtual void setType(int type) { type_ = type; }
    // The handler of the choice a keyboard's focus starts on: the one that
    // keeps the deal where yes would end it, else yes.
    const char* firstChoice() const;

    // Each takes the popup down first, then acts by type.
    void yesPushed();
    void noPushed();
    void otherPushed();
    // Disable / enable the yes and no buttons.
    void pause();
    void resume();

    // The message as shown ("" for none).
    std::string getMessage() const { return message_ ? message_->getString() : std::string(); }
    engine::Label* getMessageLabel() const { return message_; }
    engine::Node* getIcon() const { return icon_; }

private:
    struct Kind;
    // The kind of the type; a type out of range asks yes or no.
    static const Kind& kindOf(int type);

    std::string messageText(int lang);
    std::string rawMessageText(int lang);
    engine::Ref<engine::MenuItem> textButton(texts::TextId text, engine::Size size,
                                             const std::string& callback, void (YesOrNo::*handler)(),
                                             bool challenge = false);
    engine::Ref<engine::MenuItem> iconButton(const std::string& frame, const std::string& callback,
                                             void (YesOrNo::*handler)());
    // Lowers the message's font until it is at most maxHeight tall.
    void fitMessage(float maxHeight);
    void placeMessageAtTop();
    engine::Ref<engine::Label> plainLabel(const std::string& text, float size);
    void addIcon(const char* frame);

    void layOutIconDialog();
    void layOutTwoButtons();
    void layOutRating();
    void layOutOneButton();
    void layOutAlreadyPlayed();
    void layOutChallengeWon();

    int type_;
    const Kind* kind_ = nullptr;
    float ww_ = 0, wh_ = 0;
    engine::Ref<engine::Node> dim_;
    engine::Ref<engine::Node> icon_;
    engine::Ref<engine::Label> message_;
    engine::Ref<engine::MenuItem> yesItem_, noItem_, otherItem_;
};
