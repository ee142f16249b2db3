/*
 * Runs the minisign program in a temporary folder and exchanges keys and signatures with it
 * through files. Keys come from the tool in every test; signatures go from the tool to the library
 * and from the library to the tool. Commands use plain file names because the folder is passed as
 * the place to run in. The steps depend on one another: a key pair must exist before anything is
 * signed, and the signed file and its signature must both be written before the tool verifies
 * them.
 */
#include <gtest/gtest.h>
#include "library/MinisignFailures.h"
#include "library/MinisignSignature.h"
#include "support/MinisignFixtures.h"
#include "support/MinisignTool.h"
#include "support/TempFolder.h"

// Signatures both ways with the real minisign, on real files.
namespace
{
    using namespace tarvik;

    const juce::String catalogueText = "<catalogue name=\"Maps for the Zelvix\"/>\n";

    // Loads raw bytes and not text, so no decoding or change of line ends comes between the file
    // the tool signed and the data checked here.
    juce::Result verifyFile (const juce::File& file, const juce::String& signatureText, const MinisignPublicKey& key)
    {
        juce::MemoryBlock bytes;
        file.loadFileAsData (bytes);
        return verifyMinisignSignature (bytes.getData(), bytes.getSize(), signatureText, key);
    }

    // Makes a password callback that counts its calls. The password is copied but the counter is
    // held by reference, so the counter must outlive the callback.
    std::function<std::optional<juce::String>()> answering (const juce::String& password, int& asked)
    {
        return [&asked, password] { ++asked; return std::optional<juce::String> (password); };
    }

    // The tool's trusted comment with its time taken out: "timestamp:*\tfile:NAME\thashed".
    juce::String withoutTime (const juce::String& comment)
    {
        // Keeps everything from the first tab on, the tab included:
        // "timestamp:1700000000\tfile:a.xml" becomes "timestamp:*\tfile:a.xml". Two comments made
        // at different seconds can then be compared.
        return "timestamp:*" + comment.fromFirstOccurrenceOf ("\t", true, false);
    }

    TEST (MinisignWithTheTool, AKeyPairOfTheToolIsReadHereAndItsPublicFileWrittenAlike)
    {
        REQUIRE_MINISIGN();
        TempFolder folder;
        // -G makes a key pair and -W leaves out the password, so the tool does not ask for one.
        const auto made = runMinisign ({ "-G", "-W", "-p", "k.pub", "-s", "k.key" }, folder.get());
        ASSERT_EQ (made.status, 0) << made.err;

        MinisignPublicKey publicKey;
        MinisignSecretKey secretKey;
        int asked = 0;
        ASSERT_TRUE (readMinisignPublicKey (folder.file ("k.pub").loadFileAsString(), publicKey).wasOk());
        ASSERT_TRUE (readMinisignSecretKey (folder.file ("k.key").loadFileAsString(), answering ("x", asked), secretKey).wasOk());
        EXPECT_EQ (asked, 0) << "a key without a password asks for none";
        EXPECT_TRUE (secretKey.publicKey() == publicKey);

        EXPECT_EQ (minisignPublicKeyFile (publicKey), folder.file ("k.pub").loadFileAsString());
        // The tool prints a command for verifying that has the public key after -P, which gives a
        // second check on the bare key line.
        EXPECT_TRUE (made.out.contains ("-P " + minisignPublicKeyLine (publicKey))) << made.out;
    }

    TEST (MinisignWithTheTool, SignaturesOfTheToolVerifyHere)
    {
        REQUIRE_MINISIGN();
        TempFolder folder;
        ASSERT_EQ (runMinisign ({ "-G", "-W", "-p", "k.pub", "-s", "k.key" }, folder.get()).status, 0);
        const auto file = folder.write ("catalogue.xml", catalogueText);
        ASSERT_EQ (runMinisign ({ "-S", "-s", "k.key", "-m", "catalogue.xml" }, folder.get()).status, 0);
        // -l asks for the older signature over the data itself. -x gives it a file of its own;
        // without that it would replace the catalogue.xml.minisig written just above.
        ASSERT_EQ (runMinisign ({ "-S", "-l", "-s", "k.key", "-m", "catalogue.xml", "-x", "legacy.minisig" }, folder.get()).status, 0);

        MinisignPublicKey key;
        ASSERT_TRUE (readMinisignPublicKey (folder.file ("k.pub").loadFileAsString(), key).wasOk());
        const auto hashed = folder.file ("catalogue.xml.minisig").loadFileAsString();
        const auto legacy = folder.file ("legacy.minisig").loadFileAsString();

        // Confirms that the two files really differ in kind. Otherwise the loop below could test
        // the same algorithm twice without anyone noticing.
        EXPECT_EQ (minisignfixture::algorithmOf (hashed), "ED");
        EXPECT_EQ (minisignfixture::algorithmOf (legacy), "Ed");

        for (const auto& signature : { hashed, legacy })
        {
            EXPECT_TRUE (verifyFile (file, signature, key).wasOk()) << signature;
            // The replacement has the same length, so the refusal cannot come from the file's
            // size.
            folder.write ("changed.xml", catalogueText.replace ("Maps", "Mapz"));
            EXPECT_EQ (verifyFile (folder.file ("changed.xml"), signature, key).getErrorMessage(), minisignfailure::doesNotVerify);
        }

        EXPECT_EQ (withoutTime (minisignTrustedComment (hashed)), "timestamp:*\tfile:catalogue.xml\thashed");
        // A legacy signature has no "hashed" field, so its comment ends with the file name.
        EXPECT_EQ (withoutTime (minisignTrustedComment (legacy)), "timestamp:*\tfile:catalogue.xml");
    }

    TEST (MinisignWithTheTool, SignaturesMadeHereVerifyWithTheTool)
    {
        REQUIRE_MINISIGN();
        TempFolder folder;
        ASSERT_EQ (runMinisign ({ "-G", "-W", "-p", "k.pub", "-s", "k.key" }, folder.get()).status, 0);
        MinisignSecretKey key;
        // An empty callback is enough, as the key was made with -W.
        ASSERT_TRUE (readMinisignSecretKey (folder.file ("k.key").loadFileAsString(), {}, key).wasOk());

        folder.write ("catalogue.xml", catalogueText);
        // Signs the string in memory while the tool will read the file, so the two must hold the
        // same bytes. The name given here ends up in the trusted comment, which is compared with
        // the tool's own further down.
        const auto signature = signMinisign (catalogueText.toRawUTF8(), catalogueText.getNumBytesAsUTF8(), "catalogue.xml", key);
        // The tool looks for the signature under the data file's name with .minisig added, so the
        // command needs no -x.
        folder.write ("catalogue.xml.minisig", signature);

        // -H: the tool takes only a prehashed signature.
        const auto checked = runMinisign ({ "-V", "-H", "-p", "k.pub", "-m", "catalogue.xml" }, folder.get());
        EXPECT_EQ (checked.status, 0) << checked.err;
        EXPECT_TRUE (checked.out.contains ("Trusted comment: " + minisignTrustedComment (signature))) << checked.out;

        // The trusted comment has the form of the tool's own.
        ASSERT_EQ (runMinisign ({ "-S", "-s", "k.key", "-m", "catalogue.xml", "-x", "tool.minisig" }, folder.get()).status, 0);
        EXPECT_EQ (withoutTime (minisignTrustedComment (signature)),
                   withoutTime (minisignTrustedComment (folder.file ("tool.minisig").loadFileAsString())));

        // Changes the data but leaves the signature file in place, so the two no longer belong
        // together.
        folder.write ("catalogue.xml", catalogueText + " ");
        EXPECT_NE (runMinisign ({ "-V", "-p", "k.pub", "-m", "catalogue.xml" }, folder.get()).status, 0)
            << "the tool refuses the signature for changed bytes";
    }

    // The tool reads a password from its standard input when that is no terminal. Its scrypt
    // takes a few seconds each time, as it does here: one key serves every case.
    TEST (MinisignWithTheTool, APasswordProtectedKeyOfTheToolIsReadWithItsPassword)
    {
        REQUIRE_MINISIGN();
        TempFolder folder;
        // Letters outside ASCII take two bytes each in UTF-8. The key opens here only if the
        // library feeds scrypt the same bytes that the tool read from its input.
        const auto password = juce::String::fromUTF8 (u8"Kölner Straße 7");
        // The password is sent twice because the tool asks for it again to confirm it when it
        // makes a key.
        const auto made = runMinisign ({ "-G", "-p", "p.pub", "-s", "p.key" }, folder.get(), password + "\n" + password + "\n");
        ASSERT_EQ (made.status, 0) << made.err;
        const auto keyFile = folder.file ("p.key").loadFileAsString();

        int asked = 0;
        MinisignSecretKey key;
        EXPECT_EQ (readMinisignSecretKey (keyFile, [] { return std::optional<juce::String>(); }, key).getErrorMessage(),
                   minisignfailure::noPassword);
        // A near miss in plain ASCII: the letters with marks are replaced, so the bytes differ and
        // the checksum must fail.
        EXPECT_EQ (readMinisignSecretKey (keyFile, answering ("Kolner Strasse 7", asked), key).getErrorMessage(),
                   minisignfailure::wrongPassword);
        EXPECT_FALSE (key.isLoaded());
        ASSERT_TRUE (readMinisignSecretKey (keyFile, answering (password, asked), key).wasOk());
        // One call for the wrong password and one for the right one. The first read used a
        // callback of its own that does not count.
        EXPECT_EQ (asked, 2);

        MinisignPublicKey publicKey;
        ASSERT_TRUE (readMinisignPublicKey (folder.file ("p.pub").loadFileAsString(), publicKey).wasOk());
        // Compares with the tool's public file, which shows that the decrypted key is the right
        // one and not merely one that loaded.
        EXPECT_TRUE (key.publicKey() == publicKey);

        folder.write ("catalogue.xml", catalogueText);
        // Signs with the decrypted key, so that the tool itself confirms that the secret part came
        // out intact.
        folder.write ("catalogue.xml.minisig",
                      signMinisign (catalogueText.toRawUTF8(), catalogueText.getNumBytesAsUTF8(), "catalogue.xml", key));
        const auto checked = runMinisign ({ "-V", "-p", "p.pub", "-m", "catalogue.xml" }, folder.get());
        EXPECT_EQ (checked.status, 0) << checked.err;
    }
}
