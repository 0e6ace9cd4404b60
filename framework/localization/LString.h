/*
 * Builds compile-time string constants, and an array of them, from one macro list. BC_LSTRING_KEYS
 * takes the name of another macro and applies it to the entries in turn; LString passes it first a
 * macro that writes a declaration, then one that writes an array element. With X(Soda) the first
 * pass gives a constant Soda holding "Soda" and the second puts that constant into ALL. The list
 * macro must stay defined until both passes are done, and it is undefined at the end so that files
 * including this header don't see it.
 */
#pragma once
// The text keys that code names; each constant's value is its own name, so a
// lookup reads LocalizedUtil::T(LString::Time_Attack). Keys of on-screen
// labels live in the scene data (TextHelper.Key) instead.
//
// The keys are listed once, in BC_LSTRING_KEYS; the constants and ALL are
// both made from that list, so a key's value cannot drift from its name and
// ALL cannot miss a key.

#include <array>
#include <string_view>

// clang-format off
#define BC_LSTRING_KEYS(X) \
    X(OrvoAdDialog_Content_BtnReward_Text) \
    X(OVPass_Login_Title) \
    X(OVPass_Login_UserName_UserNameInit) \
    X(OVPass_Login_Password_PasswordInit) \
    X(OVPass_Login_LoginButton_Text) \
    X(OVPass_Login_QuickLoginButton_Text) \
    X(OVPass_Login_FindPasswordButton) \
    X(OVPass_Login_RegisterButton_Text) \
    X(OVPass_Register_Title) \
    X(OVPass_Register_UserName_UserNameInit) \
    X(OVPass_Register_Password_PasswordInit) \
    X(OVPass_Register_Check_PasswordInit) \
    X(OVPass_Register_UserAgreement) \
    X(OVPass_FindPassword_Tip) \
    X(QRCodeDialog_Pos_Tip) \
    X(GAMECLIENT_OVPASSLOGIN_REQUESTCALLBACK) \
    X(GAMECLIENT_OVPASSLOGIN_REQUESTCALLBACK_1) \
    X(UI_OVPASSUI_DOLOGIN) \
    X(UI_OVPASSUI_DOLOGIN_1) \
    X(UI_OVPASSUI_DOREGISTER) \
    X(UI_OVPASSUI_DOREGISTER_1) \
    X(UI_OVPASSUI_DOREGISTER_2) \
    X(UI_OVPASSUI_DOREGISTER_3) \
    X(New_item_unlocked_1) \
    X(You_got_some_item_1) \
    X(New_item_unlocked_2) \
    X(You_got_some_item_2) \
    X(New_item_unlocked_3) \
    X(You_got_some_item_3) \
    X(New_item_unlocked) \
    X(You_got_some_item) \
    X(You_have_a_new_customer) \
    X(School_boy__Eats_a_lot__always_in_a_hurry_) \
    X(Soda) \
    X(Your_customers_will_love_this_tasty_refreshment) \
    X(HINT_ARROWS_power_up_unlocked) \
    X(Arrows_will_show_you_which_food_to_use_next) \
    X(New_food_unlocked__Ketchup) \
    X(Every_burger_tastes_better_with_ketchup) \
    X(New_food_unlocked__Cheese) \
    X(Now_you_can_make_delicious_cheeseburgers) \
    X(New_food_unlocked__Yellow_mustard) \
    X(Customers_love_juicy_burgers_with_mustard) \
    X(TIME_FREEZE_help_unlocked) \
    X(Time_stops_and_customer_s_mood_won_t_change_for_5_seconds) \
    X(New_food_unlocked__Onion) \
    X(Make_traditional_burgers_with_onions) \
    X(New_food_unlocked__Jalapeno) \
    X(Real_gourmets_will_love_your_new_hot_burgers) \
    X(New_food_unlocked__Basil_pesto) \
    X(Add_basil_pesto_for_a_more_sophisticated_flavor) \
    X(Business_manager__He_s_in_a_rush__but_leaves_good_tips_) \
    X(New_food_unlocked__Fried_chicken) \
    X(Make_delicious_burgers_with_fried_chicken) \
    X(New_food_unlocked__Ham) \
    X(Add_ham_to_your_burgers_to_boost_flavor) \
    X(New_food_unlocked__Avocado) \
    X(Add_avocado_for_an_exotic_taste) \
    X(ADD_TIME_help_unlocked) \
    X(When_running_out_of_time__add_10_seconds_to_play_longer) \
    X(New_food_unlocked__Cucumber) \
    X(Add_cucumbers_for_a_fresh_taste) \
    X(New_food_unlocked__Caramelized_onions) \
    X(Caramelized_onions_give_burgers_awesome_taste) \
    X(New_food_unlocked__Tzatziki_sauce) \
    X(Add_tzatziki_to_make_burgers_taste_heavenly) \
    X(Pro_athlete__Always_hungry_and_in_a_hurry_) \
    X(New_food_unlocked__Tomato) \
    X(Add_tomatoes_to_make_tastier_burgers) \
    X(New_food_unlocked__Bacon) \
    X(Add_bacon_to_make_a_really_juicy_burger) \
    X(New_food_unlocked__Beef_steak) \
    X(Make_tasty_burgers_with_beef_steak) \
    X(Give_your_burger_a_rich_taste_with_a_slice_of_ham) \
    X(New_food_unlocked__Spinach) \
    X(Make_healthy_burgers_with_spinach) \
    X(New_food_unlocked__Salmon_steak) \
    X(Some_customers_love_burgers_with_salmon_steaks) \
    X(TIP_MASTER_power_up_unlocked) \
    X(Automatically_collect_all_tips_your_customers_leave) \
    X(New_food_unlocked__Egg) \
    X(Add_egg_to_make_a_more_delicious_burger) \
    X(New_food_unlocked__Turkey_steak) \
    X(Make_delicious_burgers_with_turkey_steaks) \
    X(New_food_unlocked__Mushrooms) \
    X(Make_awesome_burgers_with_mushrooms) \
    X(Restaurant_Chef__Loves_tasty_burgers_and_leaves_great_tips_) \
    X(New_food_unlocked__Chili_pepper) \
    X(New_food_unlocked__Arugula) \
    X(Arugula_adds_a_taste_of_Italian_cuisine_to_your_burgers) \
    X(New_food_unlocked__Russian_dressing) \
    X(Make_delicious_burgers_with_Russian_dressing) \
    X(New_food_unlocked__Sliced_pepper) \
    X(Add_sliced_pepper_to_make_fresh_and_tasty_burgers) \
    X(Opera_singer__Great_tipper_and_loves_to_eat__Always_in_a_rush_) \
    X(New_food_unlocked__Chicken_nuggets) \
    X(Now_you_can_serve_delicious_chicken_nuggets) \
    X(HAPPY_TIME_power_up_unlocked) \
    X(Increase_happiness_of_customers_for_10_) \
    X(New_food_unlocked__Fries) \
    X(Burger_and_fries_make_a_perfect_match) \
    X(New_drink_unlocked__Milkshake) \
    X(Serve_delicious_milkshakes_to_your_customers) \
    X(Chef_Championship) \
    X(Make_a_unique_burger_and_compete_with_other_chefs) \
    X(Time_Attack) \
    X(Follow_the_recipes_be_fast_and_win_great_bonuses) \
    X(New_item_unlocked__Soda) \
    X(GamePlay_PopUps_PopUpPause_TextHeader) \
    X(GamePlay_PopUps_PopUpPause_ButtonsHolder_Text) \
    X(GamePlay_PopUps_MainMenu_AnimationHolder_TextHolder_Text) \
    X(GamePlay_PopUps_PopUpMessage_ButtonsHolder_Text) \
    X(GamePlay_PopUps_PopUpUnlocked_HeaderHolder_TextHeader) \
    X(GamePlay_PopUps_PopUpGoal_WatchVideoHolder_TextSeconds) \
    X(GamePlay_PopUps_TimeAttackEndMenu_Stand_WinHeaderHolder_TimesUpText) \
    X(GamePlay_PopUps_TimeAttackEndMenu_Stand_InfoBG_GoalFinalWinText) \
    X(GamePlay_PopUps_ShopHolder_ShopPartHolder_NumberCoins) \
    X(GamePlay_PopUps_ShopHolder_ShopPartHolder_ShopText) \
    X(GamePlay_PopUps_ShopHolder_FreeCoinsPartHolder_FreeCoinsText) \
    X(GamePlay_PopUps_ChefChampionshipMenu_WaitingForJudgesHolder_Text) \
    X(GamePlay_PopUps_ChefChampionshipMenu_WatchVideoHolder_TextBG2_Text) \
    X(GamePlay_PopUps_ChefChampionshipMenu_WatchVideoHolder_ButtonsHolder_ButtonYes_Text) \
    X(GamePlay_PopUps_ChefChampionshipMenu_TapToContinueText_Text) \
    X(GamePlay_PopUps_ChefChampionshipMenu_WatchVideoHolder_TextBG4_Text_ButtonNo_Text) \
    X(MainScene_WorldChooserMenu_ChefChampionShipBtn_Text) \
    X(MainScenes_WorldChooserMenu_ChefChampionShipBtn_Text_X1) \
    X(MainScene_WorldChooserMenu_ChefChampionShipBtn_RightTip_Text) \
    X(MainScene_WorldChooserMenu_ChefChampionShipBtn_RightTip_Text01) \
    X(MainScene_WorldChooserMenu_ChefChampionShipBtn_RightTip_Text02) \
    X(MainScene_WorldChooserMenu_TimeAttackBtn_Text) \
    X(MainScene_WorldChooserMenu_TimeAttackBtn_Text_X1) \
    X(MainScene_WorldChooserMenu_CareerBtn_Text) \
    X(MainScene_WorldChooserMenu_ButtonPlay_Text) \
    X(MainScene_WorldChooserMenu_ModeHolder_ChefDeselected_ChefBlue_ChefText) \
    X(MainScene_WorldChooserMenu_ModeHolder_ChefDeselected_ChefBlue_Available_AvailableText) \
    X(MainScene_WorldChooserMenu_ModeHolder_CareerDeselected_CarrerBlue_CareerText) \
    X(MainScene_WorldChooserMenu_ModeHolder_TimeAttackDeselected_TimeAttackText) \
    X(MainScene_PopUpLevelComplete_TextHeader) \
    X(MainScene_PopUpLevelComplete_ScoreHolder_Text) \
    X(MainScene_PopUpLevelComplete_ButtonsHolder_ButtonHome_Text) \
    X(MainScene_PopUpRate_TextHeader) \
    X(MainScene_PopUpRate_ContentHolder_TextBG_TextHeader) \
    X(MainScene_PopUpRate_ButtonNoThanks_Text) \
    X(MainScene_PopUpRate_ButtonLater_Text) \
    X(MainScene_PopUpSettings_TextHeader) \
    X(MainScene_PopUpDialog_HeaderHolder_TextHeader) \
    X(MainScene_PopUpDoubleCoins_HeaderHolder_TextHeader) \
    X(MainScene_PopUpDoubleCoins_ContentHolder_TextMessage) \
    X(MainScene_PopUpDoubleCoins_ButtonsHolder_Text) \
    X(MainScene_ShopHolder_Button_Text) \
    X(MainScene_DailyReward_HeaderHolder_TextHeader) \
    X(MainScene_WorldChooserMenu_WorldsHolder_TextToUnlock) \
    X(MainScene_WorldChooserMenu_WorldsHolder_World1_WorldText) \
    X(MainScene_WorldChooserMenu_WorldsHolder_World2_WorldText) \
    X(MainScene_WorldChooserMenu_WorldsHolder_World3_WorldText)
// clang-format on

namespace bc {

// To add a key, put one X(...) line in the list. The name must be a valid C++ identifier, must not
// be ALL, and must not occur twice, since a class can't declare the same static member again; such
// a slip stops the build. Every entry line but the last ends in a backslash: without it the macro
// ends there and the lines after it are read as ordinary code. A line comment inside the list
// would swallow the entries after it, because lines are joined before comments are removed.
struct LString {
// The # operator turns the entry's spelling into a string literal, so X(Time_Attack) declares
// Time_Attack with the value "Time_Attack". The literal lives for the whole program, so the view
// can be kept or passed on without a copy. A static constexpr member is implicitly inline, which
// lets many source files include this header without a separate definition. The declared
// identifier, unlike the string, is open to macro expansion, so a key must not share its name with
// a macro visible here. Because the value follows the name, renaming a key also changes the text
// that is looked up, and the tables must carry the new name.
#define BC_LSTRING_DECLARE(name) static constexpr std::string_view name = #name;
    // This pass has to come before ALL, whose initialiser uses the constants and needs them
    // declared already. ALL[0] is "OrvoAdDialog_Content_BtnReward_Text" and ALL[1] is
    // "OVPass_Login_Title". std::array deduces its element type and length from the elements, so
    // no count is kept by hand, and the comma left after the last element is allowed in a braced
    // list. An empty list would leave nothing to deduce from and wouldn't compile. A key put in
    // the middle shifts the index of those after it, so refer to a key by its constant, not by its
    // position in ALL.
    BC_LSTRING_KEYS(BC_LSTRING_DECLARE)
#undef BC_LSTRING_DECLARE

    // Every constant above, in the order they are declared.
#define BC_LSTRING_ELEMENT(name) name,
    static constexpr std::array ALL{BC_LSTRING_KEYS(BC_LSTRING_ELEMENT)};
#undef BC_LSTRING_ELEMENT
};

} // namespace bc

#undef BC_LSTRING_KEYS
