/*
 * Runs the three passes of an AnimationList, update, removal of finished elements and drawing,
 * over probes that write each call to a shared log, so that the order of calls can be compared as
 * text. The list here is the fixture's own, not the game's global one. New elements go to the
 * front, so a pass meets the newest first, and the list's cursor must stand at the end after every
 * pass. Removal deletes elements while the pass is running, and updates may add some, so several
 * tests check that neither disturbs the elements still to be visited.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "anim/AnimationList.h"
#include "support/GameFixture.h"
#include "support/ProbeAnimation.h"
#include "support/RedrawCounter.h"

namespace {

using Log = ProbeAnimation::Log;

class AnimationListTest : public GameFixture {
  protected:
    // The probes hold pointers to this fixture's list and log, so they go before the base fixture
    // is torn down and before those members are destroyed.
    void TearDown() override {
        clearList();
        GameFixture::TearDown();
    }

    // Probes named in the order in which a pass meets them, that is, added in reverse.
    std::vector<ProbeAnimation*> addInVisitOrder(const std::vector<std::string>& names) {
        std::vector<ProbeAnimation*> probes(names.size());
        // Counts down with an unsigned index: the test comes before the decrement, so three names
        // give 2, 1, 0 and no names give no pass at all. The last name is added first and ends up
        // at the back.
        for (size_t i = names.size(); i-- > 0;) {
            probes[i] = new ProbeAnimation(&list, names[i], log);
            list.add(probes[i]);
        }
        return probes;
    }

    // The deletions come first because a probe logs its own end; clearing the log before them
    // would leave "deleted" lines for the next case.
    void clearList() {
        deleteAnimations(list);
        log.clear();
    }

    // Reads the list directly, without a pass, so neither the cursor nor the log changes. The cast
    // holds only while nothing but probes is put into this list.
    std::vector<std::string> listedNames() const {
        std::vector<std::string> names;
        for (Animation* animation : list.items) {
            names.push_back(static_cast<ProbeAnimation*>(animation)->name);
        }
        return names;
    }

    bool cursorAtEnd() const { return list.cursor == list.items.end(); }

    Log log;
    AnimationList list;
};

TEST_F(AnimationListTest, EmptyListPassesDoNothingAndAskForNoRedraw) {
    list.updateAll();
    EXPECT_TRUE(cursorAtEnd());
    list.removeFinished();
    EXPECT_TRUE(cursorAtEnd());
    list.drawAll();
    EXPECT_TRUE(cursorAtEnd());

    EXPECT_TRUE(list.items.empty());
    EXPECT_EQ(redrawRequests(), 0);
}

TEST_F(AnimationListTest, UpdatesEveryElementAndAsksForOneRedrawWhenAnyChanged) {
    // The number of redraws does not follow the number of true answers: {true, false, true} gives
    // one request, not two. The cases with a single true at either end show that neither the first
    // nor the last answer decides alone.
    struct Case {
        std::vector<bool> results; // update answers, in visiting order
        int redraws;
    };
    const Case cases[] = {
        {{false, false, false}, 0}, {{true, false, true}, 1},  {{true, true, true}, 1},
        {{true, false, false}, 1},  {{false, false, true}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.results));
        clearList();
        resetRedrawRequests();
        std::vector<ProbeAnimation*> probes = addInVisitOrder({"A", "B", "C"});
        for (size_t i = 0; i < probes.size(); ++i) {
            probes[i]->updateResult = c.results[i];
        }

        list.updateAll();

        EXPECT_EQ(log, (Log{"A update", "B update", "C update"}));
        EXPECT_EQ(redrawRequests(), c.redraws);
        EXPECT_TRUE(cursorAtEnd());
    }
}

TEST_F(AnimationListTest, EveryPassVisitsNewestFirstAndLeavesCursorAtEnd) {
    struct Case {
        const char* pass;
        // A pointer to member lets one loop run all three passes over the same probes; their
        // answers must leave every probe listed after removeFinished, or drawAll would have
        // nothing to visit.
        void (AnimationList::*run)();
        std::string call;
    };
    const Case cases[] = {
        {"updateAll", &AnimationList::updateAll, "update"},
        {"removeFinished", &AnimationList::removeFinished, "isFinished"},
        {"drawAll", &AnimationList::drawAll, "draw"},
    };
    for (const char* name : {"oldest", "middle", "newest"}) {
        list.add(new ProbeAnimation(&list, name, log));
    }
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pass);
        log.clear();

        (list.*c.run)();

        EXPECT_EQ(log, (Log{"newest " + c.call, "middle " + c.call, "oldest " + c.call}));
        EXPECT_TRUE(cursorAtEnd());
    }
}

TEST_F(AnimationListTest, AnimationsAddedDuringUpdateWaitForTheNextUpdateAndComeFirst) {
    std::vector<ProbeAnimation*> probes = addInVisitOrder({"newer", "spawner"});
    // The children exist but are not listed until the spawner's update adds them. They land at the
    // front, behind the running pass, and the second one, added last, stands before the first.
    probes[1]->children = {new ProbeAnimation(&list, "first child", log),
                           new ProbeAnimation(&list, "second child", log)};

    list.updateAll();
    EXPECT_EQ(log, (Log{"newer update", "spawner update"}));
    EXPECT_TRUE(cursorAtEnd());

    // The same tick's removeFinished starts again at the front and meets the children.
    log.clear();
    list.removeFinished();
    EXPECT_EQ(log, (Log{"second child isFinished", "first child isFinished", "newer isFinished",
                        "spawner isFinished"}));

    log.clear();
    // The spawner is updated a second time here, yet the draw below still finds four elements, so
    // its children are handed over only once.
    list.updateAll();
    EXPECT_EQ(log, (Log{"second child update", "first child update", "newer update", "spawner update"}));

    log.clear();
    list.drawAll();
    EXPECT_EQ(log, (Log{"second child draw", "first child draw", "newer draw", "spawner draw"}));
}

TEST_F(AnimationListTest, FinishedElementsAreDeletedInMidPassAndTheRestAreStillTested) {
    struct Case {
        std::vector<bool> finished; // isFinished answers, in visiting order
    };
    const Case cases[] = {
        {{true, false, false}}, {{false, true, false}}, {{false, false, true}},
        {{true, false, true}},  {{true, true, true}},
    };
    const std::vector<std::string> names = {"A", "B", "C"};
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.finished));
        clearList();
        std::vector<ProbeAnimation*> probes = addInVisitOrder(names);
        Log expectedLog;
        std::vector<std::string> expectedLeft;
        // Builds the expected log in visiting order, each deletion right after its own test. For
        // {true, false, true} it reads A isFinished, A deleted, B isFinished, C isFinished, C
        // deleted, and only B is left.
        for (size_t i = 0; i < names.size(); ++i) {
            probes[i]->finishedResult = c.finished[i];
            expectedLog.push_back(names[i] + " isFinished");
            if (c.finished[i]) {
                expectedLog.push_back(names[i] + " deleted");
            } else {
                expectedLeft.push_back(names[i]);
            }
        }

        list.removeFinished();

        EXPECT_EQ(log, expectedLog);
        EXPECT_EQ(listedNames(), expectedLeft);
        EXPECT_TRUE(cursorAtEnd());

        // A true answer is the last call an animation receives.
        log.clear();
        list.updateAll();
        Log expectedUpdates;
        for (const std::string& name : expectedLeft) {
            expectedUpdates.push_back(name + " update");
        }
        EXPECT_EQ(log, expectedUpdates);
    }
}

} // namespace
