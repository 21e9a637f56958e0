// The radio popups: how long a line holds, how the queue is taken and speakers resolved, how
// the box opens, chains, freezes and closes, and how wide its text is.
#include <gtest/gtest.h>

#include <climits>
#include <string>

#include "app/languages.h"
#include "battle_ui/voice_fixture.h"
#include "board/campaign_link.h"
#include "render/resource_control.h"
#include "script/lua_call.h"
#include "support/script_error_log.h"
#include "text/print.h"

namespace {

using VoiceBoxTest = VoiceTest;

// ---- Timing ----------------------------------------------------------------------------------

struct TimingRow {
  // Length of the text and, where the languages differ, of the native text too.
  int bytes;
  // False gives the line a native text of other letters, which adds one more D to the hold: 3.3
  // becomes 5.5 for 40 bytes.
  bool sameNative;
  // Caps D, not the hold. At 100 bytes a cap of 3.5 cuts D to 3.5 while a cap of 4.5 leaves it at
  // 4.0, and the hold of 5.25 still runs past the cap.
  float maxLineTime;
  bool timetravel;
  float reading;  // D
  // One and a half times D, plus X: 2.2 * 1.5 = 3.3, or 3.3 + 2.2 = 5.5 with a change of language.
  // The time travel rows have 4.0 in place of the 3.3, and X is added to that as well.
  float hold;     // the open time
  float change;   // X, the change of language
};

TEST_F(VoiceBoxTest, ALineHoldsByItsLengthCappedAndItsLanguageChange) {
  const TimingRow rows[] = {
      {40, true, 3.5f, false, 2.2f, 3.3f, 0.0f},   {40, false, 3.5f, false, 2.2f, 5.5f, 2.2f},
      {100, true, 3.5f, false, 3.5f, 5.25f, 0.0f}, {100, false, 3.5f, false, 3.5f, 8.75f, 3.5f},
      {40, true, 3.5f, true, 2.2f, 4.0f, 0.0f},    {40, false, 3.5f, true, 2.2f, 6.2f, 2.2f},
      {100, true, 4.5f, false, 4.0f, 6.0f, 0.0f},
  };
  for (const TimingRow& row : rows) {
    SCOPED_TRACE(testing::Message() << row.bytes << " bytes, same " << row.sameNative << ", max "
                                    << row.maxLineTime << ", timetravel " << row.timetravel);
    VoiceBox box;
    box.SetPawnHolder(&holder);
    box.SetMaxLineTime(row.maxLineTime);
    VoicePopup line = Line(std::string(static_cast<size_t>(row.bytes), 'a'), 1500);
    if (!row.sameNative) line.nativeText = std::string(static_cast<size_t>(row.bytes), 'b');
    line.timetravel = row.timetravel;
    // LineDuration takes the cap as an argument and knows nothing of the box, so it has to be
    // given the same value as SetMaxLineTime above.
    EXPECT_NEAR(VoiceBox::LineDuration(line, row.maxLineTime), row.reading, 1e-4);
    QueueVoicePopup(line);
    // One update both takes the line from the shared queue and sets the timers, so the next row
    // starts with an empty queue.
    box.Update();
    ASSERT_TRUE(box.IsActive());
    EXPECT_NEAR(box.openTimer.duration, row.hold, 1e-4);
    EXPECT_NEAR(box.textTimer.duration, row.change, 1e-4);
  }
}

TEST_F(VoiceBoxTest, TheReadingTimeCountsTheDialogTextsBytes) {
  // The line's text is a key here. 30 bytes of key become 40 bytes of dialog text, so the expected
  // 2.2 is the 40-byte value of the table above; counting the key alone would give less.
  Lua("function GetDialogText(key) return key .. string.rep('x', 10) end");
  EXPECT_NEAR(VoiceBox::LineDuration(Line(std::string(30, 'a'), 1), 3.5f), 2.2f, 1e-4);
}

// Each update advances the box by 0.01 s, so the loops below count hundredths of a second. With 40
// bytes in each language D is 2.2, the hold 5.5 and the change 2.2.
TEST_F(VoiceBoxTest, ALineOpensHoldsChangesLanguageAndCloses) {
  VoiceBox box;
  box.SetPawnHolder(&holder);
  VoicePopup line = Line(std::string(40, 'a'), 1500);
  line.nativeText = std::string(40, 'b');
  QueueVoicePopup(line);
  box.Update();
  EXPECT_TRUE(PlayedSound("radio_window_in"));
  // The slide: 0.23 s.
  for (int i = 0; i < 22; ++i) box.Update();
  EXPECT_TRUE(box.slideTimer.active);
  box.Update();
  box.Update();
  EXPECT_FALSE(box.slideTimer.active);
  // The language has changed after 2.2 s of the hold; the hold ends after 5.5 s.
  for (int i = 0; i < 220; ++i) box.Update();
  EXPECT_NEAR(box.textTimer.GetProgress(-1.0f), 1.0f, 0.01f);
  EXPECT_TRUE(box.openTimer.active);
  EXPECT_FALSE(PlayedSound("radio_window_out"));
  // 220 + 325 = 545 of the hold's 550 updates are spent after this loop, so the line must still be
  // open.
  for (int i = 0; i < 325; ++i) box.Update();
  EXPECT_TRUE(box.openTimer.active);
  int rest = 0;
  // The limit of 100 keeps a timer that never ends from hanging the test. The few updates left are
  // given as a range because the hold may already have begun in the updates that finished the
  // slide.
  while (box.openTimer.active && rest < 100) {
    box.Update();
    ++rest;
  }
  EXPECT_GE(rest, 2);
  EXPECT_LE(rest, 4);
  // Closing runs the opening's slide timer backwards, so the direction is what tells the two
  // apart.
  EXPECT_TRUE(box.slideTimer.reverse);
  EXPECT_TRUE(PlayedSound("radio_window_out"));
  // Closing takes the same 0.23 s.
  const int closing = RunOut(box);
  EXPECT_GE(closing, 22);
  EXPECT_LE(closing, 25);
}

TEST_F(VoiceBoxTest, ATimeTravellerLeavesThroughItsAnimationInTheLastMoments) {
  for (bool nearDeath : {false, true}) {
    SCOPED_TRACE(nearDeath ? "near death" : "healthy");
    // The holder is shared by both rounds, so the first round's mech has to go before the next one
    // is added.
    holder.units.clear();
    Pawn* mech = holder.AddMech("Pilot_Original");
    // One point of health is what selects the damaged animation; the healthy round just writes the
    // mech's own health back.
    mech->SetHealth(nearDeath ? 1 : mech->GetHealth());
    VoiceBox box;
    box.SetPawnHolder(&holder);
    VoicePopup line = Line("Leaving now", mech->GetId());
    line.timetravel = true;
    QueueVoicePopup(line);
    box.Update();
    // 11 bytes of text would hold for only about 2 s by the usual rule, so the 4.0 comes from the
    // time travel flag.
    ASSERT_NEAR(box.openTimer.duration, 4.0f, 1e-4);
    float startedWith = -1.0f;
    // Either timer keeps the loop going, so it spans the opening slide, the hold and the closing
    // slide.
    while (box.openTimer.active || box.slideTimer.active) {
      // Sampled before the update so that the frame in which the animation starts can be told from
      // the later ones; startedWith then keeps the first start only.
      const bool before = box.timeTravel.tracker.active;
      box.Update();
      if (!before && box.timeTravel.tracker.active && startedWith < 0.0f)
        startedWith = box.openTimer.duration - box.openTimer.time;
    }
    // The start falls in the first frames with less than 0.8 s of the hold left, about 3.2 s into
    // the 4.0.
    EXPECT_LT(startedWith, 0.8f);
    EXPECT_GT(startedWith, 0.75f);
    EXPECT_EQ(box.timeTravel.GetName(), nearDeath ? "Pilot_TimeTravelDamaged" : "Pilot_TimeTravel");
  }
}

// ---- The queue and the speakers --------------------------------------------------------------

TEST_F(VoiceBoxTest, SuppressedVoiceEventsNeitherReachTheScriptsNorQueue) {
  // The script appends each event it receives to one string, so a suppressed event would show up
  // as an extra entry. The tostring call makes an absent fourth argument readable as 'nil'.
  Lua("heard = '' function TriggerVoiceEvent(e, extra)\n"
      "  heard = heard .. e.id .. ' ' .. e.pawn1 .. ' ' .. e.pawn2 .. ' ' .. tostring(extra) .. "
      "';'\n"
      "end");
  // The flag is global and stops both ways in: the script call and the queue.
  VoicePopupsSuppressed = true;
  TriggerVoiceEvent("Quiet", 1, 2, -1);
  QueueVoicePopup(Line("Quiet", 1));
  EXPECT_FALSE(IsVoiceQueued());
  VoicePopupsSuppressed = false;
  // An extra of -1 reaches the script as nil, while a second pawn of -1 is passed on as the
  // number.
  TriggerVoiceEvent("MissionStart", 0, -1, -1);
  TriggerVoiceEvent("XenoKilled", 3, 4, 5);
  QueueVoicePopup(Line("Heard", 1));
  EXPECT_TRUE(IsVoiceQueued());
  Lua("function Heard() return heard end");
  EXPECT_EQ(CallLuaFunction<std::string>(gActiveLua, "Heard"),
            "MissionStart 0 -1 nil;XenoKilled 3 4 5;");
  ClearVoiceQueue();
  EXPECT_FALSE(IsVoiceQueued());
}

TEST_F(VoiceBoxTest, AScriptErrorInTheVoiceEventStaysTheEnvironmentsError) {
  scriptErrors.Expect();
  // The error stays readable after TriggerVoiceEvent returns, as the call does not clear it.
  Lua("function TriggerVoiceEvent(e) error('broken') end");
  testing::internal::CaptureStdout();
  TriggerVoiceEvent("MissionStart", 0, -1, -1);
  DiscardCapturedStdout(true);
  EXPECT_NE(gActiveLua.GetError(), "");
}

TEST_F(VoiceBoxTest, LinesNobodyCanSayAreThrownAway) {
  // Without a holder even a line that would open in a box with one is taken from the queue and
  // discarded, not kept for later.
  VoiceBox orphan;
  QueueVoicePopup(Line("No holder", 1500));
  orphan.Update();
  EXPECT_FALSE(IsVoiceQueued());
  EXPECT_FALSE(orphan.IsActive());
  EXPECT_TRUE(orphan.lines.empty());

  VoiceBox box;
  box.SetPawnHolder(&holder);
  // A pawn of -1 drops the line. Other ids that match no unit, such as 1500, still open the box
  // with an empty plate, as the next test shows.
  QueueVoicePopup(Line("No speaker", -1));
  box.Update();
  EXPECT_FALSE(IsVoiceQueued());
  EXPECT_FALSE(box.IsActive());
}

class FakeCampaign : public CampaignLink {
 public:
  Corporation GetCurrentCorporation() override { return corp; }
  Corporation corp;
};

TEST_F(VoiceBoxTest, TheSpeakerIsAUnitTheCeoOrNobody) {
  Pawn* mech = holder.AddMech("Pilot_Original");
  FakeCampaign campaign;
  campaign.corp.ceo_name = "Madam Chairwoman Oberlin";
  campaign.corp.ceoImage = "ceo/ceo_portrait";
  EngineLink<CampaignLink>::Install(&campaign);

  // With unit and ceo both false the line opens with no portrait and no name.
  struct Row {
    int pawn;
    bool unit;
    bool ceo;
  };
  const Row rows[] = {{mech->GetId(), true, false},
                      {2000, false, true},
                      {2417, false, true},
                      {1500, false, false},
                      {1000, false, false},
                      {999, false, false},
                      {mech->GetId() + 50, false, false}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.pawn);
    VoiceBox box;
    box.SetPawnHolder(&holder);
    QueueVoicePopup(Line("Hello", row.pawn));
    box.Update();
    ASSERT_TRUE(box.IsActive());
    if (row.unit) {
      EXPECT_EQ(box.current.unit, mech);
      EXPECT_EQ(box.current.portrait, mech->GetPilotPortrait());
      EXPECT_NE(box.current.portrait, nullptr);
      EXPECT_EQ(box.current.name, VoiceBox::FitPlateName(mech->GetPilotName(0), 2));
    } else if (row.ceo) {
      EXPECT_EQ(box.current.unit, nullptr);
      // The corporation's ceoImage is a partial path: the portrait is looked up with "portraits/"
      // before it and ".png" after it.
      EXPECT_EQ(box.current.portrait, gResourceControl.GetImage("portraits/ceo/ceo_portrait.png"));
      EXPECT_FALSE(box.current.name.empty());
      EXPECT_NE(box.current.name, campaign.corp.ceo_name);
      // INT_MAX as the wrapping width keeps the name on one line, so x is its full width. The long
      // name must have been shortened to fit 105 pixels.
      EXPECT_LE(GetTextSize(10, INT_MAX, box.current.name).x, 105.0f);
    } else {
      EXPECT_EQ(box.current.unit, nullptr);
      EXPECT_EQ(box.current.portrait, nullptr);
      EXPECT_EQ(box.current.name, "");
    }
  }
}

// The plate widens to its speaker's name: a name the unit box must cut stays whole on the radio.
TEST_F(VoiceBoxTest, ASpeakersNameIsCutOnlyPastTheWidestPlate) {
  Pawn* mech = holder.AddMech("Pilot_Original");
  mech->GetPilot()->SetName("Wolfgangmaximilian");
  // Guards the premise: this name is one that GetPilotName(2) does cut, otherwise the check at the
  // end would prove nothing.
  ASSERT_NE(mech->GetPilotName(2), "Wolfgangmaximilian");
  VoiceBox box;
  box.SetPawnHolder(&holder);
  QueueVoicePopup(Line("Hello", mech->GetId()));
  box.Update();
  ASSERT_TRUE(box.IsActive());
  EXPECT_EQ(box.current.name, "Wolfgangmaximilian");
}

TEST_F(VoiceBoxTest, ALineWithoutTextIsDropped) {
  VoiceBox box;
  box.SetPawnHolder(&holder);
  QueueVoicePopup(Line("", 1500));
  QueueVoicePopup(Line("Second", 1500));
  // The first update moves both lines into the box and spends itself on dropping the empty one;
  // the second line waits in box.lines until the next update.
  box.Update();
  EXPECT_FALSE(box.IsActive());
  ASSERT_EQ(box.lines.size(), 1u);
  box.Update();
  EXPECT_TRUE(box.IsActive());
  EXPECT_EQ(box.current.text, "Second");
}

// The queue is global, so the order of updates decides which box speaks. The first line becomes
// current and the rest stay in that box's own list, out of reach of the second box.
TEST_F(VoiceBoxTest, TheFirstBoxToUpdateTakesEveryQueuedLine) {
  VoiceBox first;
  VoiceBox second;
  first.SetPawnHolder(&holder);
  second.SetPawnHolder(&holder);
  QueueVoicePopup(Line("One", 1500));
  QueueVoicePopup(Line("Two", 1500));
  first.Update();
  second.Update();
  EXPECT_EQ(first.current.text, "One");
  ASSERT_EQ(first.lines.size(), 1u);
  EXPECT_EQ(first.lines[0].text, "Two");
  EXPECT_FALSE(second.IsActive());
}

TEST_F(VoiceBoxTest, ABoxThatDropsLinesEmptiesTheQueue) {
  VoiceBox box;
  box.SetPawnHolder(&holder);
  // Dropping still consumes the queue, so the lines do not pile up for another box or a later
  // update.
  box.SetDropLines(true);
  QueueVoicePopup(Line("Dropped", 1500));
  box.Update();
  EXPECT_FALSE(IsVoiceQueued());
  EXPECT_FALSE(box.IsActive());
}

// ---- Behaviour -------------------------------------------------------------------------------

TEST_F(VoiceBoxTest, LinesOfOnePilotChainOnlyWhenAsked) {
  Pawn* mech = holder.AddMech("Pilot_Original");
  for (bool chain : {true, false}) {
    SCOPED_TRACE(chain ? "chained" : "not chained");
    VoiceBox box;
    box.SetPawnHolder(&holder);
    box.SetFlag(chain);
    QueueVoicePopup(Line("First", mech->GetId()));
    QueueVoicePopup(Line("Second", mech->GetId()));
    box.Update();
    bool closedBetween = false;
    int frames = 0;
    // The loop ends on the frame the text changes; the cap of 2000 updates, 20 s, is far beyond a
    // line this short.
    while (box.current.text == "First" && frames++ < 2000) {
      box.Update();
      // A reversed slide seen while the first line is still current means the box closed between
      // the two lines.
      if (box.slideTimer.reverse) closedBetween = true;
    }
    EXPECT_EQ(box.current.text, "Second");
    EXPECT_EQ(closedBetween, !chain);
    if (chain) {
      // A chained line goes straight into its hold, whereas an unchained one starts with a new
      // opening slide.
      EXPECT_TRUE(box.openTimer.active);
      EXPECT_FALSE(box.slideTimer.active);
    } else {
      EXPECT_TRUE(box.slideTimer.active);
      EXPECT_FALSE(box.slideTimer.reverse);
    }
    RunOut(box);
  }
}

TEST_F(VoiceBoxTest, HiddenBarksWaitInTheQueueAndFreezeAnOpenLine) {
  VoiceBox box;
  box.SetPawnHolder(&holder);
  SetSetting("hidebarks", 1);
  QueueVoicePopup(Line("Waiting", 1500));
  for (int i = 0; i < 10; ++i) box.Update();
  EXPECT_TRUE(IsVoiceQueued());
  EXPECT_FALSE(box.IsActive());

  SetSetting("hidebarks", 0);
  // 60 updates are 0.6 s: past the 0.23 s slide and into the hold, but short of the end of even
  // this short line.
  for (int i = 0; i < 60; ++i) box.Update();
  ASSERT_TRUE(box.openTimer.active);
  const float held = box.openTimer.time;
  SetSetting("hidebarks", 1);
  // 10 s would outlast the hold several times over, so an unchanged timer proves the freeze.
  for (int i = 0; i < 1000; ++i) box.Update();
  EXPECT_TRUE(box.IsActive());
  EXPECT_FLOAT_EQ(box.openTimer.time, held);
  SetSetting("hidebarks", 0);
  box.Update();
  EXPECT_GT(box.openTimer.time, held);
}

TEST_F(VoiceBoxTest, ALanguageChangeEmptiesTheBoxAndBothQueues) {
  VoiceBox box;
  box.SetPawnHolder(&holder);
  QueueVoicePopup(Line("One", 1500));
  QueueVoicePopup(Line("Two", 1500));
  box.Update();
  // Queued after the update so that a line sits in each of the three places: "One" on show, "Two"
  // in the box's list and "Three" in the global queue.
  QueueVoicePopup(Line("Three", 1500));
  ASSERT_TRUE(box.IsActive());
  SetLanguageIndex(2);
  box.Update();
  EXPECT_FALSE(box.IsActive());
  EXPECT_TRUE(box.lines.empty());
  EXPECT_FALSE(IsVoiceQueued());
  EXPECT_EQ(box.language, 2);
}

TEST_F(VoiceBoxTest, ACeoLineStaysUntilItsOwnerResetsTheBox) {
  VoiceBox box;
  // A CEO line is started directly, with neither the queue nor a holder.
  box.StartCeoLine("Welcome aboard");
  EXPECT_TRUE(box.ceoLine);
  EXPECT_TRUE(box.flip);
  EXPECT_TRUE(PlayedSound("radio_window_in"));
  EXPECT_NEAR(box.textTimer.duration, 0.1f, 1e-5);
  EXPECT_NEAR(box.openTimer.duration, 1.5f * VoiceBox::LineDuration(box.current, 3.5f), 1e-4);
  // 15 s is far past the hold checked above, yet the box neither closes nor plays its closing
  // sound.
  for (int i = 0; i < 1500; ++i) box.Update();
  EXPECT_TRUE(box.IsActive());
  EXPECT_FALSE(PlayedSound("radio_window_out"));
  box.ResetAnimations();
  EXPECT_FALSE(box.IsActive());
}

TEST_F(VoiceBoxTest, CeoTextAndBriefingPlaceTheirLines) {
  VoiceBox text;
  text.ShowCeoText("Closing words");
  EXPECT_FALSE(text.flip);
  EXPECT_FALSE(text.ceoTitle);

  VoiceBox briefing;
  briefing.ShowCeoLineAt("Briefing", Point(20, 580));
  EXPECT_TRUE(briefing.flip);
  EXPECT_TRUE(briefing.ceoTitle);
  EXPECT_EQ(briefing.current.position, Point(20, 580));

  // Under language 17 the same call no longer flips the box, though the title stays.
  SetLanguageIndex(17);
  VoiceBox arabic;
  arabic.ShowCeoLineAt("Briefing", Point(20, 580));
  EXPECT_FALSE(arabic.flip);
  EXPECT_TRUE(arabic.ceoTitle);
}

TEST_F(VoiceBoxTest, TheSpeakerShowsItsRadioMarkWhileItsLineShows) {
  Pawn* mech = holder.AddMech("Pilot_Original");
  VoiceBox box;
  box.SetPawnHolder(&holder);
  QueueVoicePopup(Line("On the air", mech->GetId()));
  box.Update();
  for (int i = 0; i < 100; ++i) {
    // Cleared by hand because the box must set the mark again in every update, not just once at
    // the opening.
    mech->speaking = false;  // the unit's own update clears it every frame
    box.Update();
    ASSERT_TRUE(mech->speaking) << i;
  }
  RunOut(box);
  mech->speaking = false;
  box.Update();
  EXPECT_FALSE(mech->speaking);
}

TEST_F(VoiceBoxTest, ThePilotsVoicePlaysWithTheOpening) {
  // The script's GetVoice supplies the pilot's sound, and the single update that opens the box
  // requests it along with the window's own.
  Lua("Pilot_Original.Voice = '/voice/test_pilot' "
      "function Pilot_Original:GetVoice() return self.Voice end");
  Pawn* mech = holder.AddMech("Pilot_Original");
  VoiceBox box;
  box.SetPawnHolder(&holder);
  QueueVoicePopup(Line("Hello", mech->GetId()));
  box.Update();
  EXPECT_TRUE(PlayedSound("voice/test_pilot"));
  EXPECT_TRUE(PlayedSound("radio_window_in"));
}

// ---- Width -----------------------------------------------------------------------------------

TEST_F(VoiceBoxTest, TheTextWidthFollowsTheHolderAndTheFontSteps) {
  // Sizes count from 12, which is also what an uncached style amounts to. Barks start at the
  // holder's width, or 450 without one, and gain 20 a step: 380 at size 13 gives 400, 450 at size
  // 15 gives 510. CEO lines start at 660, ignore the holder and the bark size, and move by 40 a
  // step: 820 at size 16, 580 at size 10.
  struct Row {
    bool hasHolder;
    // A holder width of 0 falls back to 450, as if there were no holder.
    int holderWidth;
    bool ceo;
    int barkSize;  // cached size of "PilotBarks"; 0: none cached
    int ceoSize;   // of "CeoBriefing"
    int width;
  };
  const Row rows[] = {
      {false, 0, false, 0, 0, 450},  {false, 0, false, 15, 0, 510},  {true, 0, false, 0, 0, 450},
      {true, 380, false, 0, 0, 380}, {true, 380, false, 13, 0, 400}, {true, 380, true, 13, 0, 660},
      {false, 0, true, 0, 16, 820},  {true, 380, true, 0, 10, 580},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(testing::Message() << row.hasHolder << " " << row.holderWidth << " " << row.ceo
                                    << " " << row.barkSize << " " << row.ceoSize);
    // Emptied for each row, since a size cached by the row before would otherwise count where 0
    // means none.
    g_FontControl.styleCache.clear();
    if (row.barkSize) g_FontControl.styleCache["PilotBarks"] = StyleInfo("classic", row.barkSize);
    if (row.ceoSize) g_FontControl.styleCache["CeoBriefing"] = StyleInfo("classic", row.ceoSize);
    holder.width = row.holderWidth;
    VoiceBox box;
    if (row.hasHolder) box.SetPawnHolder(&holder);
    if (row.ceo) box.StartCeoLine("Words");
    EXPECT_EQ(box.GetWidth(), row.width);
  }
}

}  // namespace
