// Every data file the generator writes, fingerprinted: the art sources, the
// generator and the file writers may change shape, but not one byte of what
// the programs read. A deliberate change to the art updates its line here.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "support/scratch_dir.h"
#include "support/sha256.h"

namespace {

const std::map<std::string, std::string> kFingerprints{
    {"ENGLISH.FNT", "6beee47a7a1395b385b0a51218e50cc4f74f782505da26b68838ee45c7065c82"},
    {"HANGUL.FNT", "d6ce5cd5c2cf9131a903c3aa4ebbebb93c1f269aeb5b210d1ab77f925bdeb6b2"},
    {"KAVDEMO.BAT", "37ffcc73ea28480cbc3de4e510cea77cbaa4701e46c998d78ba929fc7744c8d7"},
    {"battle.pcx", "522e12bec73669ce31b67ed2b063d9362530943fc10c679f0eb4112a324bb311"},
    {"ccspr0.kav", "a72d20017ea9ab2e0594e1405ce3ab47709e1c2b03a03c60505f85154e00f304"},
    {"ccspr1.kav", "3e4a306bac6fb7ac232b148d615cd10ad99a7be7534ae93edfcde84788b61943"},
    {"ccspr10.kav", "2b8bc45975b3e5cabc9220e4bc738106f1f069a8a51d9780220047d2b7fbc29a"},
    {"ccspr11.kav", "2dd4975821d9f92d70d7d9da0edbc12e9ece857a212b08db49e3b34b4eb44916"},
    {"ccspr12.kav", "06c580b9d008c8d70ceb31e150286526f0d74dae506a2ba3e9991430220fcc49"},
    {"ccspr13.kav", "36c391df7d50e236354b74578261a7c2da26f3d3680ef7f965d2c1eb9e7ca44a"},
    {"ccspr14.kav", "ca9cbbb1531825944983246922d64ae2212a3050ee0531a97b6e37a2757fcac6"},
    {"ccspr15.kav", "6d0aab7a65944b3d2d419bcf1cb95f5e32ee7b809ebed770f070744e7085c6c7"},
    {"ccspr16.kav", "89345ce2eecf02311c27e957bb0668f5b19b3381ba6baeaaf9661e4aa4c47b61"},
    {"ccspr17.kav", "6834c69d37be1b7c2fea96f3a88e16e268e8003e4c9c460af3d65f469aaaec89"},
    {"ccspr18.kav", "ca771a17e45c48b10b81bad000abaaf6ca14db387efe8dd7291689958e8186cf"},
    {"ccspr19.kav", "49ac7b9240fc1fd5f574573c7b8a3d0275fa10d2eb0484dc80c52e22faa24f3d"},
    {"ccspr2.kav", "c157e4728520dac0049a3f26e4d07f482b1f2cc1ae9b10685998a09bed49c29f"},
    {"ccspr20.kav", "3504149a6a5ecadc4993fbffdfd9a59155f54207513300ab7ab9da9611622267"},
    {"ccspr21.kav", "8eb50b45559f82ed84b4bdbf6d5d8e4586ce1650b7f61da6989f4c048fe9b94f"},
    {"ccspr22.kav", "d2b9e1fd1de3abdc9fe434dffab843d51494e25af1090bb46ac1e5406b3fdfb9"},
    {"ccspr23.kav", "e67ae5010435664e7a93bbbf918ad49eb651adf57b0bc822ba26545730f2323e"},
    {"ccspr24.kav", "a531023006eb4bf8db761d33c51e0e9bbbafe1bfda9ae7e103da4e82fddb1db9"},
    {"ccspr25.kav", "8310a72bf58f1d8d9de2cf323ed589cb250db36333f3633d3d097814d788391c"},
    {"ccspr26.kav", "b04ebf1bce8d1329e97a5c8795dd0146f7681734065a4832ce1f039890ffdd1f"},
    {"ccspr27.kav", "5ed09f042c27ac8bbdc942f93edbc2e357f0d5866b93df60b812ccf1c4afecef"},
    {"ccspr28.kav", "917bc1eac7b934ae04dacc24975b37e5feddac27ceb78d9706ca41cf361c52d4"},
    {"ccspr29.kav", "6d4cfb6ef60f5c3682269882fa206187cba39ba98fe632f5feed513521f461a9"},
    {"ccspr3.kav", "9707256db4b3da5b1278838de889e89319ba8c516256bcf570d1a0c5bef22717"},
    {"ccspr30.kav", "efe920c3df349f5dff47c962bc0279f0af328dcead8533ea34ed536a9c1caa52"},
    {"ccspr31.kav", "1b8cdd0dfe9e759db5a86cb1c9ec78eec5fbd5ec556409ac9a75c9efa77c4963"},
    {"ccspr32.kav", "4e881041a83f072bebef7775c043d995dd7c6ebca88ebf136c1b187449c318f1"},
    {"ccspr4.kav", "6421f69f21b25ea482d99a35eb5093de2b10b3c009f1bf4f46758ac11b1b73b1"},
    {"ccspr5.kav", "b02ee2c7fe07992c660a86e26712fcf81f7a360660ca1d2d4178f2eeac3ddc59"},
    {"ccspr6.kav", "292d0cdc28152d5b60b24850df16abfce067f151e78589f710d58083e5b95f76"},
    {"ccspr7.kav", "73ef84ba94547ad898ae2a6db257e9f89d26b1ae2f155faa90d8a87ba450fa09"},
    {"ccspr8.kav", "d69ef9ec9de94d438d57be7df7af8f0d6e400b14ac2045d486f5591cd136b6c6"},
    {"ccspr9.kav", "42436331b6f515344da69670e021e04e0669b28bc6680a365e81fdce00369570"},
    {"kav.map", "7ac887830194f22428ac6a67d1fd77fa9bea3bb9853c46f5f24a823c43cbf883"},
    {"kav.pal", "d3ea1b44f356f7c8250d7d081caa59fd093de8d4587a870f23e2ca0373b27cc7"},
    {"kav.til", "90677a126084441718e79359877b7ee12c742111bf8bc75220d12585fb17ed21"},
    {"kav2.map", "af79ce8a65e6e37e6bbe992a5180e9b612835d27922404b4e392d8d9bcd1fb51"},
    {"kav2.til", "45a72afa0b8d8063761174fe1d52356c1494748e3d0c0bf8a034ef0e29f5925a"},
    {"kavdemo.pcx", "d912893b3d83e62ce3f1952c0b039a543c6010f86ce5ac89ddcc0172d7b7befc"},
};

std::vector<std::uint8_t> readAll(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(GeneratedFiles, AreTheRecordedBytesAndNoOthers)
{
    const ScratchDir out(currentTestLabel());
    const std::string command = "'" + (std::filesystem::path(DEMO_BIN_DIR) / "datagen").string() + "' '" +
                                out.path().string() + "'";
    ASSERT_EQ(std::system(command.c_str()), 0) << command;

    std::map<std::string, std::string> written;
    for (const auto& entry : std::filesystem::directory_iterator(out.path()))
        written[entry.path().filename().string()] = sha256Hex(readAll(entry.path()));
    EXPECT_EQ(written, kFingerprints);
}

}  // namespace
