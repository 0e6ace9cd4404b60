#pragma once
// The text keys that code names; each constant's value is its own name, so a
// lookup reads LocalizedUtil::T(LString::Time_Attack). Keys of on-screen
// labels live in the scene data (TextHelper.Key) instead.

#include <array>
#include <string_view>

namespace bc {

struct LString {
    static constexpr std::string_view OrvoAdDialog_Content_BtnReward_Text =
        "OrvoAdDialog_Content_BtnReward_Text";
    static constexpr std::string_view OVPass_Login_Title = "OVPass_Login_Title";
    static constexpr std::string_view OVPass_Login_UserName_UserNameInit =
        "OVPass_Login_UserName_UserNameInit";
    static constexpr std::string_view OVPass_Login_Password_PasswordInit =
        "OVPass_Login_Password_PasswordInit";
    static constexpr std::string_view OVPass_Login_LoginButton_Text = "OVPass_Login_LoginButton_Text";
    static constexpr std::string_view OVPass_Login_QuickLoginButton_Text =
        "OVPass_Login_QuickLoginButton_Text";
    static constexpr std::string_view OVPass_Login_FindPasswordButton = "OVPass_Login_FindPasswordButton";
    static constexpr std::string_view OVPass_Login_RegisterButton_Text = "OVPass_Login_RegisterButton_Text";
    static constexpr std::string_view OVPass_Register_Title = "OVPass_Register_Title";
    static constexpr std::string_view OVPass_Register_UserName_UserNameInit =
        "OVPass_Register_UserName_UserNameInit";
    static constexpr std::string_view OVPass_Register_Password_PasswordInit =
        "OVPass_Register_Password_PasswordInit";
    static constexpr std::string_view OVPass_Register_Check_PasswordInit =
        "OVPass_Register_Check_PasswordInit";
    static constexpr std::string_view OVPass_Register_UserAgreement = "OVPass_Register_UserAgreement";
    static constexpr std::string_view OVPass_FindPassword_Tip = "OVPass_FindPassword_Tip";
    static constexpr std::string_view QRCodeDialog_Pos_Tip = "QRCodeDialog_Pos_Tip";
    static constexpr std::string_view GAMECLIENT_OVPASSLOGIN_REQUESTCALLBACK =
        "GAMECLIENT_OVPASSLOGIN_REQUESTCALLBACK";
    static constexpr std::string_view GAMECLIENT_OVPASSLOGIN_REQUESTCALLBACK_1 =
        "GAMECLIENT_OVPASSLOGIN_REQUESTCALLBACK_1";
    static constexpr std::string_view UI_OVPASSUI_DOLOGIN = "UI_OVPASSUI_DOLOGIN";
    static constexpr std::string_view UI_OVPASSUI_DOLOGIN_1 = "UI_OVPASSUI_DOLOGIN_1";
    static constexpr std::string_view UI_OVPASSUI_DOREGISTER = "UI_OVPASSUI_DOREGISTER";
    static constexpr std::string_view UI_OVPASSUI_DOREGISTER_1 = "UI_OVPASSUI_DOREGISTER_1";
    static constexpr std::string_view UI_OVPASSUI_DOREGISTER_2 = "UI_OVPASSUI_DOREGISTER_2";
    static constexpr std::string_view UI_OVPASSUI_DOREGISTER_3 = "UI_OVPASSUI_DOREGISTER_3";
    static constexpr std::string_view New_item_unlocked_1 = "New_item_unlocked_1";
    static constexpr std::string_view You_got_some_item_1 = "You_got_some_item_1";
    static constexpr std::string_view New_item_unlocked_2 = "New_item_unlocked_2";
    static constexpr std::string_view You_got_some_item_2 = "You_got_some_item_2";
    static constexpr std::string_view New_item_unlocked_3 = "New_item_unlocked_3";
    static constexpr std::string_view You_got_some_item_3 = "You_got_some_item_3";
    static constexpr std::string_view New_item_unlocked = "New_item_unlocked";
    static constexpr std::string_view You_got_some_item = "You_got_some_item";
    static constexpr std::string_view You_have_a_new_customer = "You_have_a_new_customer";
    static constexpr std::string_view School_boy__Eats_a_lot__always_in_a_hurry_ =
        "School_boy__Eats_a_lot__always_in_a_hurry_";
    static constexpr std::string_view Soda = "Soda";
    static constexpr std::string_view Your_customers_will_love_this_tasty_refreshment =
        "Your_customers_will_love_this_tasty_refreshment";
    static constexpr std::string_view HINT_ARROWS_power_up_unlocked = "HINT_ARROWS_power_up_unlocked";
    static constexpr std::string_view Arrows_will_show_you_which_food_to_use_next =
        "Arrows_will_show_you_which_food_to_use_next";
    static constexpr std::string_view New_food_unlocked__Ketchup = "New_food_unlocked__Ketchup";
    static constexpr std::string_view Every_burger_tastes_better_with_ketchup =
        "Every_burger_tastes_better_with_ketchup";
    static constexpr std::string_view New_food_unlocked__Cheese = "New_food_unlocked__Cheese";
    static constexpr std::string_view Now_you_can_make_delicious_cheeseburgers =
        "Now_you_can_make_delicious_cheeseburgers";
    static constexpr std::string_view New_food_unlocked__Yellow_mustard = "New_food_unlocked__Yellow_mustard";
    static constexpr std::string_view Customers_love_juicy_burgers_with_mustard =
        "Customers_love_juicy_burgers_with_mustard";
    static constexpr std::string_view TIME_FREEZE_help_unlocked = "TIME_FREEZE_help_unlocked";
    static constexpr std::string_view Time_stops_and_customer_s_mood_won_t_change_for_5_seconds =
        "Time_stops_and_customer_s_mood_won_t_change_for_5_seconds";
    static constexpr std::string_view New_food_unlocked__Onion = "New_food_unlocked__Onion";
    static constexpr std::string_view Make_traditional_burgers_with_onions =
        "Make_traditional_burgers_with_onions";
    static constexpr std::string_view New_food_unlocked__Jalapeno = "New_food_unlocked__Jalapeno";
    static constexpr std::string_view Real_gourmets_will_love_your_new_hot_burgers =
        "Real_gourmets_will_love_your_new_hot_burgers";
    static constexpr std::string_view New_food_unlocked__Basil_pesto = "New_food_unlocked__Basil_pesto";
    static constexpr std::string_view Add_basil_pesto_for_a_more_sophisticated_flavor =
        "Add_basil_pesto_for_a_more_sophisticated_flavor";
    static constexpr std::string_view Business_manager__He_s_in_a_rush__but_leaves_good_tips_ =
        "Business_manager__He_s_in_a_rush__but_leaves_good_tips_";
    static constexpr std::string_view New_food_unlocked__Fried_chicken = "New_food_unlocked__Fried_chicken";
    static constexpr std::string_view Make_delicious_burgers_with_fried_chicken =
        "Make_delicious_burgers_with_fried_chicken";
    static constexpr std::string_view New_food_unlocked__Ham = "New_food_unlocked__Ham";
    static constexpr std::string_view Add_ham_to_your_burgers_to_boost_flavor =
        "Add_ham_to_your_burgers_to_boost_flavor";
    static constexpr std::string_view New_food_unlocked__Avocado = "New_food_unlocked__Avocado";
    static constexpr std::string_view Add_avocado_for_an_exotic_taste = "Add_avocado_for_an_exotic_taste";
    static constexpr std::string_view ADD_TIME_help_unlocked = "ADD_TIME_help_unlocked";
    static constexpr std::string_view When_running_out_of_time__add_10_seconds_to_play_longer =
        "When_running_out_of_time__add_10_seconds_to_play_longer";
    static constexpr std::string_view New_food_unlocked__Cucumber = "New_food_unlocked__Cucumber";
    static constexpr std::string_view Add_cucumbers_for_a_fresh_taste = "Add_cucumbers_for_a_fresh_taste";
    static constexpr std::string_view New_food_unlocked__Caramelized_onions =
        "New_food_unlocked__Caramelized_onions";
    static constexpr std::string_view Caramelized_onions_give_burgers_awesome_taste =
        "Caramelized_onions_give_burgers_awesome_taste";
    static constexpr std::string_view New_food_unlocked__Tzatziki_sauce = "New_food_unlocked__Tzatziki_sauce";
    static constexpr std::string_view Add_tzatziki_to_make_burgers_taste_heavenly =
        "Add_tzatziki_to_make_burgers_taste_heavenly";
    static constexpr std::string_view Pro_athlete__Always_hungry_and_in_a_hurry_ =
        "Pro_athlete__Always_hungry_and_in_a_hurry_";
    static constexpr std::string_view New_food_unlocked__Tomato = "New_food_unlocked__Tomato";
    static constexpr std::string_view Add_tomatoes_to_make_tastier_burgers =
        "Add_tomatoes_to_make_tastier_burgers";
    static constexpr std::string_view New_food_unlocked__Bacon = "New_food_unlocked__Bacon";
    static constexpr std::string_view Add_bacon_to_make_a_really_juicy_burger =
        "Add_bacon_to_make_a_really_juicy_burger";
    static constexpr std::string_view New_food_unlocked__Beef_steak = "New_food_unlocked__Beef_steak";
    static constexpr std::string_view Make_tasty_burgers_with_beef_steak =
        "Make_tasty_burgers_with_beef_steak";
    static constexpr std::string_view Give_your_burger_a_rich_taste_with_a_slice_of_ham =
        "Give_your_burger_a_rich_taste_with_a_slice_of_ham";
    static constexpr std::string_view New_food_unlocked__Spinach = "New_food_unlocked__Spinach";
    static constexpr std::string_view Make_healthy_burgers_with_spinach = "Make_healthy_burgers_with_spinach";
    static constexpr std::string_view New_food_unlocked__Salmon_steak = "New_food_unlocked__Salmon_steak";
    static constexpr std::string_view Some_customers_love_burgers_with_salmon_steaks =
        "Some_customers_love_burgers_with_salmon_steaks";
    static constexpr std::string_view TIP_MASTER_power_up_unlocked = "TIP_MASTER_power_up_unlocked";
    static constexpr std::string_view Automatically_collect_all_tips_your_customers_leave =
        "Automatically_collect_all_tips_your_customers_leave";
    static constexpr std::string_view New_food_unlocked__Egg = "New_food_unlocked__Egg";
    static constexpr std::string_view Add_egg_to_make_a_more_delicious_burger =
        "Add_egg_to_make_a_more_delicious_burger";
    static constexpr std::string_view New_food_unlocked__Turkey_steak = "New_food_unlocked__Turkey_steak";
    static constexpr std::string_view Make_delicious_burgers_with_turkey_steaks =
        "Make_delicious_burgers_with_turkey_steaks";
    static constexpr std::string_view New_food_unlocked__Mushrooms = "New_food_unlocked__Mushrooms";
    static constexpr std::string_view Make_awesome_burgers_with_mushrooms =
        "Make_awesome_burgers_with_mushrooms";
    static constexpr std::string_view Restaurant_Chef__Loves_tasty_burgers_and_leaves_great_tips_ =
        "Restaurant_Chef__Loves_tasty_burgers_and_leaves_great_tips_";
    static constexpr std::string_view New_food_unlocked__Chili_pepper = "New_food_unlocked__Chili_pepper";
    static constexpr std::string_view New_food_unlocked__Arugula = "New_food_unlocked__Arugula";
    static constexpr std::string_view Arugula_adds_a_taste_of_Italian_cuisine_to_your_burgers =
        "Arugula_adds_a_taste_of_Italian_cuisine_to_your_burgers";
    static constexpr std::string_view New_food_unlocked__Russian_dressing =
        "New_food_unlocked__Russian_dressing";
    static constexpr std::string_view Make_delicious_burgers_with_Russian_dressing =
        "Make_delicious_burgers_with_Russian_dressing";
    static constexpr std::string_view New_food_unlocked__Sliced_pepper = "New_food_unlocked__Sliced_pepper";
    static constexpr std::string_view Add_sliced_pepper_to_make_fresh_and_tasty_burgers =
        "Add_sliced_pepper_to_make_fresh_and_tasty_burgers";
    static constexpr std::string_view Opera_singer__Great_tipper_and_loves_to_eat__Always_in_a_rush_ =
        "Opera_singer__Great_tipper_and_loves_to_eat__Always_in_a_rush_";
    static constexpr std::string_view New_food_unlocked__Chicken_nuggets =
        "New_food_unlocked__Chicken_nuggets";
    static constexpr std::string_view Now_you_can_serve_delicious_chicken_nuggets =
        "Now_you_can_serve_delicious_chicken_nuggets";
    static constexpr std::string_view HAPPY_TIME_power_up_unlocked = "HAPPY_TIME_power_up_unlocked";
    static constexpr std::string_view Increase_happiness_of_customers_for_10_ =
        "Increase_happiness_of_customers_for_10_";
    static constexpr std::string_view New_food_unlocked__Fries = "New_food_unlocked__Fries";
    static constexpr std::string_view Burger_and_fries_make_a_perfect_match =
        "Burger_and_fries_make_a_perfect_match";
    static constexpr std::string_view New_drink_unlocked__Milkshake = "New_drink_unlocked__Milkshake";
    static constexpr std::string_view Serve_delicious_milkshakes_to_your_customers =
        "Serve_delicious_milkshakes_to_your_customers";
    static constexpr std::string_view Chef_Championship = "Chef_Championship";
    static constexpr std::string_view Make_a_unique_burger_and_compete_with_other_chefs =
        "Make_a_unique_burger_and_compete_with_other_chefs";
    static constexpr std::string_view Time_Attack = "Time_Attack";
    static constexpr std::string_view Follow_the_recipes_be_fast_and_win_great_bonuses =
        "Follow_the_recipes_be_fast_and_win_great_bonuses";
    static constexpr std::string_view New_item_unlocked__Soda = "New_item_unlocked__Soda";
    static constexpr std::string_view GamePlay_PopUps_PopUpPause_TextHeader =
        "GamePlay_PopUps_PopUpPause_TextHeader";
    static constexpr std::string_view GamePlay_PopUps_PopUpPause_ButtonsHolder_Text =
        "GamePlay_PopUps_PopUpPause_ButtonsHolder_Text";
    static constexpr std::string_view GamePlay_PopUps_MainMenu_AnimationHolder_TextHolder_Text =
        "GamePlay_PopUps_MainMenu_AnimationHolder_TextHolder_Text";
    static constexpr std::string_view GamePlay_PopUps_PopUpMessage_ButtonsHolder_Text =
        "GamePlay_PopUps_PopUpMessage_ButtonsHolder_Text";
    static constexpr std::string_view GamePlay_PopUps_PopUpUnlocked_HeaderHolder_TextHeader =
        "GamePlay_PopUps_PopUpUnlocked_HeaderHolder_TextHeader";
    static constexpr std::string_view GamePlay_PopUps_PopUpGoal_WatchVideoHolder_TextSeconds =
        "GamePlay_PopUps_PopUpGoal_WatchVideoHolder_TextSeconds";
    static constexpr std::string_view GamePlay_PopUps_TimeAttackEndMenu_Stand_WinHeaderHolder_TimesUpText =
        "GamePlay_PopUps_TimeAttackEndMenu_Stand_WinHeaderHolder_TimesUpText";
    static constexpr std::string_view GamePlay_PopUps_TimeAttackEndMenu_Stand_InfoBG_GoalFinalWinText =
        "GamePlay_PopUps_TimeAttackEndMenu_Stand_InfoBG_GoalFinalWinText";
    static constexpr std::string_view GamePlay_PopUps_ShopHolder_ShopPartHolder_NumberCoins =
        "GamePlay_PopUps_ShopHolder_ShopPartHolder_NumberCoins";
    static constexpr std::string_view GamePlay_PopUps_ShopHolder_ShopPartHolder_ShopText =
        "GamePlay_PopUps_ShopHolder_ShopPartHolder_ShopText";
    static constexpr std::string_view GamePlay_PopUps_ShopHolder_FreeCoinsPartHolder_FreeCoinsText =
        "GamePlay_PopUps_ShopHolder_FreeCoinsPartHolder_FreeCoinsText";
    static constexpr std::string_view GamePlay_PopUps_ChefChampionshipMenu_WaitingForJudgesHolder_Text =
        "GamePlay_PopUps_ChefChampionshipMenu_WaitingForJudgesHolder_Text";
    static constexpr std::string_view GamePlay_PopUps_ChefChampionshipMenu_WatchVideoHolder_TextBG2_Text =
        "GamePlay_PopUps_ChefChampionshipMenu_WatchVideoHolder_TextBG2_Text";
    static constexpr std::string_view
        GamePlay_PopUps_ChefChampionshipMenu_WatchVideoHolder_ButtonsHolder_ButtonYes_Text =
            "GamePlay_PopUps_ChefChampionshipMenu_WatchVideoHolder_ButtonsHolder_ButtonYes_Text";
    static constexpr std::string_view GamePlay_PopUps_ChefChampionshipMenu_TapToContinueText_Text =
        "GamePlay_PopUps_ChefChampionshipMenu_TapToContinueText_Text";
    static constexpr std::string_view
        GamePlay_PopUps_ChefChampionshipMenu_WatchVideoHolder_TextBG4_Text_ButtonNo_Text =
            "GamePlay_PopUps_ChefChampionshipMenu_WatchVideoHolder_TextBG4_Text_ButtonNo_Text";
    static constexpr std::string_view MainScene_WorldChooserMenu_ChefChampionShipBtn_Text =
        "MainScene_WorldChooserMenu_ChefChampionShipBtn_Text";
    static constexpr std::string_view MainScenes_WorldChooserMenu_ChefChampionShipBtn_Text_X1 =
        "MainScenes_WorldChooserMenu_ChefChampionShipBtn_Text_X1";
    static constexpr std::string_view MainScene_WorldChooserMenu_ChefChampionShipBtn_RightTip_Text =
        "MainScene_WorldChooserMenu_ChefChampionShipBtn_RightTip_Text";
    static constexpr std::string_view MainScene_WorldChooserMenu_ChefChampionShipBtn_RightTip_Text01 =
        "MainScene_WorldChooserMenu_ChefChampionShipBtn_RightTip_Text01";
    static constexpr std::string_view MainScene_WorldChooserMenu_ChefChampionShipBtn_RightTip_Text02 =
        "MainScene_WorldChooserMenu_ChefChampionShipBtn_RightTip_Text02";
    static constexpr std::string_view MainScene_WorldChooserMenu_TimeAttackBtn_Text =
        "MainScene_WorldChooserMenu_TimeAttackBtn_Text";
    static constexpr std::string_view MainScene_WorldChooserMenu_TimeAttackBtn_Text_X1 =
        "MainScene_WorldChooserMenu_TimeAttackBtn_Text_X1";
    static constexpr std::string_view MainScene_WorldChooserMenu_CareerBtn_Text =
        "MainScene_WorldChooserMenu_CareerBtn_Text";
    static constexpr std::string_view MainScene_WorldChooserMenu_ButtonPlay_Text =
        "MainScene_WorldChooserMenu_ButtonPlay_Text";
    static constexpr std::string_view MainScene_WorldChooserMenu_ModeHolder_ChefDeselected_ChefBlue_ChefText =
        "MainScene_WorldChooserMenu_ModeHolder_ChefDeselected_ChefBlue_ChefText";
    static constexpr std::string_view
        MainScene_WorldChooserMenu_ModeHolder_ChefDeselected_ChefBlue_Available_AvailableText =
            "MainScene_WorldChooserMenu_ModeHolder_ChefDeselected_ChefBlue_Available_AvailableText";
    static constexpr std::string_view
        MainScene_WorldChooserMenu_ModeHolder_CareerDeselected_CarrerBlue_CareerText =
            "MainScene_WorldChooserMenu_ModeHolder_CareerDeselected_CarrerBlue_CareerText";
    static constexpr std::string_view
        MainScene_WorldChooserMenu_ModeHolder_TimeAttackDeselected_TimeAttackText =
            "MainScene_WorldChooserMenu_ModeHolder_TimeAttackDeselected_TimeAttackText";
    static constexpr std::string_view MainScene_PopUpLevelComplete_TextHeader =
        "MainScene_PopUpLevelComplete_TextHeader";
    static constexpr std::string_view MainScene_PopUpLevelComplete_ScoreHolder_Text =
        "MainScene_PopUpLevelComplete_ScoreHolder_Text";
    static constexpr std::string_view MainScene_PopUpLevelComplete_ButtonsHolder_ButtonHome_Text =
        "MainScene_PopUpLevelComplete_ButtonsHolder_ButtonHome_Text";
    static constexpr std::string_view MainScene_PopUpRate_TextHeader = "MainScene_PopUpRate_TextHeader";
    static constexpr std::string_view MainScene_PopUpRate_ContentHolder_TextBG_TextHeader =
        "MainScene_PopUpRate_ContentHolder_TextBG_TextHeader";
    static constexpr std::string_view MainScene_PopUpRate_ButtonNoThanks_Text =
        "MainScene_PopUpRate_ButtonNoThanks_Text";
    static constexpr std::string_view MainScene_PopUpRate_ButtonLater_Text =
        "MainScene_PopUpRate_ButtonLater_Text";
    static constexpr std::string_view MainScene_PopUpSettings_TextHeader =
        "MainScene_PopUpSettings_TextHeader";
    static constexpr std::string_view MainScene_PopUpDialog_HeaderHolder_TextHeader =
        "MainScene_PopUpDialog_HeaderHolder_TextHeader";
    static constexpr std::string_view MainScene_PopUpDoubleCoins_HeaderHolder_TextHeader =
        "MainScene_PopUpDoubleCoins_HeaderHolder_TextHeader";
    static constexpr std::string_view MainScene_PopUpDoubleCoins_ContentHolder_TextMessage =
        "MainScene_PopUpDoubleCoins_ContentHolder_TextMessage";
    static constexpr std::string_view MainScene_PopUpDoubleCoins_ButtonsHolder_Text =
        "MainScene_PopUpDoubleCoins_ButtonsHolder_Text";
    static constexpr std::string_view MainScene_ShopHolder_Button_Text = "MainScene_ShopHolder_Button_Text";
    static constexpr std::string_view MainScene_DailyReward_HeaderHolder_TextHeader =
        "MainScene_DailyReward_HeaderHolder_TextHeader";
    static constexpr std::string_view MainScene_WorldChooserMenu_WorldsHolder_TextToUnlock =
        "MainScene_WorldChooserMenu_WorldsHolder_TextToUnlock";
    static constexpr std::string_view MainScene_WorldChooserMenu_WorldsHolder_World1_WorldText =
        "MainScene_WorldChooserMenu_WorldsHolder_World1_WorldText";
    static constexpr std::string_view MainScene_WorldChooserMenu_WorldsHolder_World2_WorldText =
        "MainScene_WorldChooserMenu_WorldsHolder_World2_WorldText";
    static constexpr std::string_view MainScene_WorldChooserMenu_WorldsHolder_World3_WorldText =
        "MainScene_WorldChooserMenu_WorldsHolder_World3_WorldText";

    // Every constant above, in the order they are declared.
    static constexpr std::array<std::string_view, 155> ALL{
        OrvoAdDialog_Content_BtnReward_Text,
        OVPass_Login_Title,
        OVPass_Login_UserName_UserNameInit,
        OVPass_Login_Password_PasswordInit,
        OVPass_Login_LoginButton_Text,
        OVPass_Login_QuickLoginButton_Text,
        OVPass_Login_FindPasswordButton,
        OVPass_Login_RegisterButton_Text,
        OVPass_Register_Title,
        OVPass_Register_UserName_UserNameInit,
        OVPass_Register_Password_PasswordInit,
        OVPass_Register_Check_PasswordInit,
        OVPass_Register_UserAgreement,
        OVPass_FindPassword_Tip,
        QRCodeDialog_Pos_Tip,
        GAMECLIENT_OVPASSLOGIN_REQUESTCALLBACK,
        GAMECLIENT_OVPASSLOGIN_REQUESTCALLBACK_1,
        UI_OVPASSUI_DOLOGIN,
        UI_OVPASSUI_DOLOGIN_1,
        UI_OVPASSUI_DOREGISTER,
        UI_OVPASSUI_DOREGISTER_1,
        UI_OVPASSUI_DOREGISTER_2,
        UI_OVPASSUI_DOREGISTER_3,
        New_item_unlocked_1,
        You_got_some_item_1,
        New_item_unlocked_2,
        You_got_some_item_2,
        New_item_unlocked_3,
        You_got_some_item_3,
        New_item_unlocked,
        You_got_some_item,
        You_have_a_new_customer,
        School_boy__Eats_a_lot__always_in_a_hurry_,
        Soda,
        Your_customers_will_love_this_tasty_refreshment,
        HINT_ARROWS_power_up_unlocked,
        Arrows_will_show_you_which_food_to_use_next,
        New_food_unlocked__Ketchup,
        Every_burger_tastes_better_with_ketchup,
        New_food_unlocked__Cheese,
        Now_you_can_make_delicious_cheeseburgers,
        New_food_unlocked__Yellow_mustard,
        Customers_love_juicy_burgers_with_mustard,
        TIME_FREEZE_help_unlocked,
        Time_stops_and_customer_s_mood_won_t_change_for_5_seconds,
        New_food_unlocked__Onion,
        Make_traditional_burgers_with_onions,
        New_food_unlocked__Jalapeno,
        Real_gourmets_will_love_your_new_hot_burgers,
        New_food_unlocked__Basil_pesto,
        Add_basil_pesto_for_a_more_sophisticated_flavor,
        Business_manager__He_s_in_a_rush__but_leaves_good_tips_,
        New_food_unlocked__Fried_chicken,
        Make_delicious_burgers_with_fried_chicken,
        New_food_unlocked__Ham,
        Add_ham_to_your_burgers_to_boost_flavor,
        New_food_unlocked__Avocado,
        Add_avocado_for_an_exotic_taste,
        ADD_TIME_help_unlocked,
        When_running_out_of_time__add_10_seconds_to_play_longer,
        New_food_unlocked__Cucumber,
        Add_cucumbers_for_a_fresh_taste,
        New_food_unlocked__Caramelized_onions,
        Caramelized_onions_give_burgers_awesome_taste,
        New_food_unlocked__Tzatziki_sauce,
        Add_tzatziki_to_make_burgers_taste_heavenly,
        Pro_athlete__Always_hungry_and_in_a_hurry_,
        New_food_unlocked__Tomato,
        Add_tomatoes_to_make_tastier_burgers,
        New_food_unlocked__Bacon,
        Add_bacon_to_make_a_really_juicy_burger,
        New_food_unlocked__Beef_steak,
        Make_tasty_burgers_with_beef_steak,
        Give_your_burger_a_rich_taste_with_a_slice_of_ham,
        New_food_unlocked__Spinach,
        Make_healthy_burgers_with_spinach,
        New_food_unlocked__Salmon_steak,
        Some_customers_love_burgers_with_salmon_steaks,
        TIP_MASTER_power_up_unlocked,
        Automatically_collect_all_tips_your_customers_leave,
        New_food_unlocked__Egg,
        Add_egg_to_make_a_more_delicious_burger,
        New_food_unlocked__Turkey_steak,
        Make_delicious_burgers_with_turkey_steaks,
        New_food_unlocked__Mushrooms,
        Make_awesome_burgers_with_mushrooms,
        Restaurant_Chef__Loves_tasty_burgers_and_leaves_great_tips_,
        New_food_unlocked__Chili_pepper,
        New_food_unlocked__Arugula,
        Arugula_adds_a_taste_of_Italian_cuisine_to_your_burgers,
        New_food_unlocked__Russian_dressing,
        Make_delicious_burgers_with_Russian_dressing,
        New_food_unlocked__Sliced_pepper,
        Add_sliced_pepper_to_make_fresh_and_tasty_burgers,
        Opera_singer__Great_tipper_and_loves_to_eat__Always_in_a_rush_,
        New_food_unlocked__Chicken_nuggets,
        Now_you_can_serve_delicious_chicken_nuggets,
        HAPPY_TIME_power_up_unlocked,
        Increase_happiness_of_customers_for_10_,
        New_food_unlocked__Fries,
        Burger_and_fries_make_a_perfect_match,
        New_drink_unlocked__Milkshake,
        Serve_delicious_milkshakes_to_your_customers,
        Chef_Championship,
        Make_a_unique_burger_and_compete_with_other_chefs,
        Time_Attack,
        Follow_the_recipes_be_fast_and_win_great_bonuses,
        New_item_unlocked__Soda,
        GamePlay_PopUps_PopUpPause_TextHeader,
        GamePlay_PopUps_PopUpPause_ButtonsHolder_Text,
        GamePlay_PopUps_MainMenu_AnimationHolder_TextHolder_Text,
        GamePlay_PopUps_PopUpMessage_ButtonsHolder_Text,
        GamePlay_PopUps_PopUpUnlocked_HeaderHolder_TextHeader,
        GamePlay_PopUps_PopUpGoal_WatchVideoHolder_TextSeconds,
        GamePlay_PopUps_TimeAttackEndMenu_Stand_WinHeaderHolder_TimesUpText,
        GamePlay_PopUps_TimeAttackEndMenu_Stand_InfoBG_GoalFinalWinText,
        GamePlay_PopUps_ShopHolder_ShopPartHolder_NumberCoins,
        GamePlay_PopUps_ShopHolder_ShopPartHolder_ShopText,
        GamePlay_PopUps_ShopHolder_FreeCoinsPartHolder_FreeCoinsText,
        GamePlay_PopUps_ChefChampionshipMenu_WaitingForJudgesHolder_Text,
        GamePlay_PopUps_ChefChampionshipMenu_WatchVideoHolder_TextBG2_Text,
        GamePlay_PopUps_ChefChampionshipMenu_WatchVideoHolder_ButtonsHolder_ButtonYes_Text,
        GamePlay_PopUps_ChefChampionshipMenu_TapToContinueText_Text,
        GamePlay_PopUps_ChefChampionshipMenu_WatchVideoHolder_TextBG4_Text_ButtonNo_Text,
        MainScene_WorldChooserMenu_ChefChampionShipBtn_Text,
        MainScenes_WorldChooserMenu_ChefChampionShipBtn_Text_X1,
        MainScene_WorldChooserMenu_ChefChampionShipBtn_RightTip_Text,
        MainScene_WorldChooserMenu_ChefChampionShipBtn_RightTip_Text01,
        MainScene_WorldChooserMenu_ChefChampionShipBtn_RightTip_Text02,
        MainScene_WorldChooserMenu_TimeAttackBtn_Text,
        MainScene_WorldChooserMenu_TimeAttackBtn_Text_X1,
        MainScene_WorldChooserMenu_CareerBtn_Text,
        MainScene_WorldChooserMenu_ButtonPlay_Text,
        MainScene_WorldChooserMenu_ModeHolder_ChefDeselected_ChefBlue_ChefText,
        MainScene_WorldChooserMenu_ModeHolder_ChefDeselected_ChefBlue_Available_AvailableText,
        MainScene_WorldChooserMenu_ModeHolder_CareerDeselected_CarrerBlue_CareerText,
        MainScene_WorldChooserMenu_ModeHolder_TimeAttackDeselected_TimeAttackText,
        MainScene_PopUpLevelComplete_TextHeader,
        MainScene_PopUpLevelComplete_ScoreHolder_Text,
        MainScene_PopUpLevelComplete_ButtonsHolder_ButtonHome_Text,
        MainScene_PopUpRate_TextHeader,
        MainScene_PopUpRate_ContentHolder_TextBG_TextHeader,
        MainScene_PopUpRate_ButtonNoThanks_Text,
        MainScene_PopUpRate_ButtonLater_Text,
        MainScene_PopUpSettings_TextHeader,
        MainScene_PopUpDialog_HeaderHolder_TextHeader,
        MainScene_PopUpDoubleCoins_HeaderHolder_TextHeader,
        MainScene_PopUpDoubleCoins_ContentHolder_TextMessage,
        MainScene_PopUpDoubleCoins_ButtonsHolder_Text,
        MainScene_ShopHolder_Button_Text,
        MainScene_DailyReward_HeaderHolder_TextHeader,
        MainScene_WorldChooserMenu_WorldsHolder_TextToUnlock,
        MainScene_WorldChooserMenu_WorldsHolder_World1_WorldText,
        MainScene_WorldChooserMenu_WorldsHolder_World2_WorldText,
        MainScene_WorldChooserMenu_WorldsHolder_World3_WorldText,
    };
};

} // namespace bc
